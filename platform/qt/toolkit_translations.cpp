#include "platform/qt/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>

namespace trelvo {
namespace {

// The language the user reads first: LANGUAGE=de:en under LANG=en_US asks for German.
bool readsEnglishFirst(const QLocale& locale) {
    const QStringList languages = locale.uiLanguages();
    if (languages.isEmpty()) {
        return true;
    }
    const QLocale::Language first = QLocale(languages.front()).language();
    return first == QLocale::English || first == QLocale::C;
}

}  // namespace

ToolkitTranslations::ToolkitTranslations()
    : ToolkitTranslations(QLocale::system(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {}

ToolkitTranslations::ToolkitTranslations(const QLocale& locale, const QString& folder) {
    if (readsEnglishFirst(locale)) {
        return;
    }
    // "qtbase" holds every text of the widgets and standard dialogs the program shows; the
    // other catalogs of the toolkit belong to modules it does not use. The catalog tried first
    // is the one of the locale's first language ("de_AT", then "de", …).
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, "qtbase", "_", folder)) {
        // Without the translation package the toolkit's texts stay English, as the toolkit
        // ships them; the window works all the same, so nobody needs to be told.
        return;
    }
    if (QCoreApplication::installTranslator(translator.get())) {
        translator_ = std::move(translator);
    }
}

ToolkitTranslations::~ToolkitTranslations() {
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
    }
}

}  // namespace trelvo
