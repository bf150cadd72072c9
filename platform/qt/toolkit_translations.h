#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>

namespace trelvo {

// The toolkit draws texts of its own: the file dialog's columns, places, tool-tips and
// buttons, and the context menu of every text box ("Rückgängig", "Einfügen", …). They are
// English unless the toolkit's translation for the user's language is installed in the
// application. The program's own texts are German in the code and never pass through a
// translation, so they stay German whatever the locale says.
//
// Installs that translation for as long as the object lives. English needs none: it is the
// language the toolkit's texts are written in.
class ToolkitTranslations {
  public:
    // The user's locale (LC_ALL, LC_MESSAGES, LANG, LANGUAGE) and the folder the toolkit
    // reports for its translations.
    ToolkitTranslations();
    // `locale`'s languages, looked for in `folder`.
    ToolkitTranslations(const QLocale& locale, const QString& folder);
    ~ToolkitTranslations();
    ToolkitTranslations(const ToolkitTranslations&) = delete;
    ToolkitTranslations& operator=(const ToolkitTranslations&) = delete;

    // Whether a translation was found and installed.
    bool installed() const { return translator_ != nullptr; }

  private:
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace trelvo
