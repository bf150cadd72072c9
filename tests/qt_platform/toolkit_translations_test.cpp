/*
 * Checks that the texts of Qt's own widgets follow the lifetime of a ToolkitTranslations object.
 * Two helpers read the texts from a newly built context menu and file system model, and the tests
 * compare them with fixed English and German lists. The object must be alive while the helpers
 * run, because the texts are looked up at that moment. Tests that expect German skip themselves
 * when Qt's translation folder lacks the German catalog.
 */
#include "platform/qt/toolkit_translations.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

QString toolkitFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool germanCatalogInstalled() {
    return QFileInfo::exists(toolkitFolder() + "/qtbase_de.qm");
}

// The texts of a text box's context menu, shortcuts left out, in their order.
std::vector<std::string> contextMenuTexts() {
    QLineEdit box;
    box.setText("Milch");
    // The caller owns the menu Qt returns here. Its texts are fixed when it is built, so each call
    // builds a new one to see the translations now in force.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    std::vector<std::string> texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // Qt puts the shortcut after a tab: "&Undo\tCtrl+Z" gives "&Undo". The mnemonic's
            // ampersand stays, so the expected lists carry it too.
            texts.push_back(action->text().section('\t', 0, 0).toStdString());
        }
    }
    return texts;
}

// The file dialog's column headers.
std::vector<std::string> fileListColumns() {
    QFileSystemModel model;
    std::vector<std::string> columns;
    for (int column = 0; column < model.columnCount(); ++column) {
        columns.push_back(model.headerData(column, Qt::Horizontal).toString().toStdString());
    }
    return columns;
}

// Compared as whole vectors, so order and number of entries count as well as the wording.
const std::vector<std::string> kEnglishMenu = {"&Undo",  "&Redo",  "Cu&t",      "&Copy",
                                               "&Paste", "Delete", "Select All"};
const std::vector<std::string> kGermanMenu = {
    "&Rückgängig", "Wieder&herstellen", "&Ausschneiden",  "&Kopieren",
    "Einf&ügen",   "Löschen",           "Alles auswählen"};

struct LocaleCase {
    const char* name;
    const char* locale;
    bool translated;
};

class ToolkitTranslationsForLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ToolkitTranslationsForLocale, TranslatesTheToolkitsTextsExceptForEnglish) {
    if (!germanCatalogInstalled()) {
        GTEST_SKIP() << "the toolkit's German catalog (qt6-translations-l10n) is not installed";
    }
    const LocaleCase& given = GetParam();
    // A named object, so that it lasts until the end of the test; a temporary would be gone before
    // the texts are read.
    const ToolkitTranslations translations(QLocale(given.locale), toolkitFolder());

    EXPECT_EQ(translations.installed(), given.translated);
    if (given.translated) {
        EXPECT_EQ(contextMenuTexts(), kGermanMenu);
        EXPECT_EQ(fileListColumns(),
                  (std::vector<std::string>{"Name", "Größe", "Typ", "Änderungsdatum"}));
    } else {
        EXPECT_EQ(contextMenuTexts(), kEnglishMenu);
        EXPECT_EQ(fileListColumns(),
                  (std::vector<std::string>{"Name", "Size", "Type", "Date Modified"}));
    }
}

// The names become part of the test names, where GoogleTest accepts no blanks or hyphens, hence
// "UnitedStates".
INSTANTIATE_TEST_SUITE_P(
    Locales, ToolkitTranslationsForLocale,
    ::testing::Values(LocaleCase{"Germany", "de_DE", true},
                      // No catalog of its own: the one of the language serves.
                      LocaleCase{"Austria", "de_AT", true},
                      LocaleCase{"Switzerland", "de_CH", true},
                      LocaleCase{"UnitedStates", "en_US", false},
                      // qtbase_en.qm exists, but English is what the toolkit is written in.
                      LocaleCase{"GreatBritain", "en_GB", false}, LocaleCase{"C", "C", false}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

TEST(ToolkitTranslations, TheTextsAreEnglishAgainOnceTheTranslationsEnd) {
    if (!germanCatalogInstalled()) {
        GTEST_SKIP() << "the toolkit's German catalog (qt6-translations-l10n) is not installed";
    }
    {
        const ToolkitTranslations translations(QLocale("de_DE"), toolkitFolder());
        // Without German texts here, the English ones expected after the block would prove
        // nothing.
        ASSERT_EQ(contextMenuTexts(), kGermanMenu);
    }
    EXPECT_EQ(contextMenuTexts(), kEnglishMenu);
}

TEST(ToolkitTranslations, AFolderWithoutTheCatalogLeavesTheTextsEnglish) {
    // Needs no skip: English is expected whether or not the system has the German catalog.
    const testing::TempFolder empty;
    const ToolkitTranslations translations(QLocale("de_DE"),
                                           QString::fromStdString(empty.path().string()));

    EXPECT_FALSE(translations.installed());
    EXPECT_EQ(contextMenuTexts(), kEnglishMenu);
}

}  // namespace
}  // namespace trelvo
