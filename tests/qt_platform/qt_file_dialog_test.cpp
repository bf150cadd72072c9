#include "platform/qt/qt_file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/toolkit_translations.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::TempFolder;

const std::string kAllFiles = "Alle Dateien (*.*)|*.*";

enum class Kind { Open, Save };

std::string text(const QString& qtText) {
    return qtText.toStdString();
}

// What the user saw in the dialog, and what became of the name typed.
struct Seen {
    bool shown = false;
    std::string title;
    std::string acceptLabel;
    std::string folder;
    std::string nameInBox;  // the box resolved against the folder, as the dialog would take it
    std::string filterShown;
    std::vector<std::string> listed;      // sorted
    std::vector<std::string> cutColumns;  // the columns narrower than what they show
    bool questionAsked = false;
    bool refused = false;  // the dialog stayed open after the name was confirmed
};

// Turns down every message box that comes up while it watches, so that a test fails rather
// than waits for an answer. It has a timer of its own: a timer does not fire again while its
// own action runs, and the file dialog asks its questions from within the action that confirms.
class QuestionRefuser {
  public:
    explicit QuestionRefuser(bool& asked) : asked_(asked) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked_ = true;
                box->reject();
            }
        });
        timer_.start(1);
    }

  private:
    bool& asked_;
    QTimer timer_;
};

// One use of the dialog: look at it, then type a name and confirm it, or cancel when there is
// none.
class DialogUser {
  public:
    explicit DialogUser(std::optional<std::string> typed, QString waitForListed = {})
        : typed_(std::move(typed)), waitForListed_(std::move(waitForListed)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { actIfShown(); });
        timer_.start(1);
    }

    Seen use(QtFileDialog& dialog, Kind kind) {
        if (kind == Kind::Open) {
            dialog.showOpen();
        } else {
            dialog.showSave();
        }
        return seen_;
    }

  private:
    void actIfShown() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        timer_.stop();
        seen_.shown = true;
        look(*dialog);
        if (typed_) {
            type(*dialog, QString::fromStdString(*typed_));
            const QuestionRefuser refuser(seen_.questionAsked);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        }
        if (dialog->isVisible()) {
            seen_.refused = typed_.has_value();
            dialog->reject();
        }
    }

    // Typing happens with the focus in the file-name box, which is what tells the dialog that
    // the name typed replaces a file marked in its list.
    static void type(QFileDialog& dialog, const QString& name) {
        auto* box = dialog.findChild<QLineEdit*>("fileNameEdit");
        QApplication::setActiveWindow(&dialog);
        box->setFocus();
        EXPECT_TRUE(box->hasFocus());
        box->setText(name);
    }

    void look(QFileDialog& dialog) {
        seen_.title = text(dialog.windowTitle());
        seen_.acceptLabel = text(dialog.labelText(QFileDialog::Accept).remove('&'));
        seen_.folder = text(dialog.directory().absolutePath());
        seen_.nameInBox = text(dialog.selectedFiles().value(0));
        seen_.filterShown = text(dialog.findChild<QComboBox*>("fileTypeCombo")->currentText());
        if (!waitForListed_.isEmpty()) {
            QStringList names = listedOnceLoaded(dialog);
            names.sort();
            for (const QString& name : names) {
                seen_.listed.push_back(text(name));
            }
            seen_.cutColumns = cutColumnsOnceFitted(dialog);
        }
    }

    // The columns are fitted in the round of events after the folder is read.
    static std::vector<std::string> cutColumnsOnceFitted(QFileDialog& dialog) {
        auto* list = dialog.findChild<QTreeView*>("treeView");
        QDeadlineTimer deadline(60000);  // guards only against a hang
        std::vector<std::string> cut = cutColumns(*list);
        while (!cut.empty() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            cut = cutColumns(*list);
        }
        return cut;
    }

    static std::vector<std::string> cutColumns(const QTreeView& list) {
        std::vector<std::string> cut;
        const QHeaderView& header = *list.header();
        // What the rows need, as any view reports it.
        const QAbstractItemView& rows = list;
        for (int column = 0; column < header.count(); ++column) {
            const int needed =
                std::max(rows.sizeHintForColumn(column), header.sectionSizeHint(column));
            // A column the list can show only by scrolling sideways is cut as well.
            const bool outOfView =
                header.sectionViewportPosition(column) + needed > list.viewport()->width();
            if (header.sectionSize(column) < needed || outOfView) {
                cut.push_back(text(list.model()->headerData(column, Qt::Horizontal).toString()));
            }
        }
        return cut;
    }

    // The folder is read in the background; the listing counts once the named file is in it.
    QStringList listedOnceLoaded(QFileDialog& dialog) const {
        const auto* model = dialog.findChild<QFileSystemModel*>();
        const QModelIndex folder = model->index(dialog.directory().absolutePath());
        QDeadlineTimer deadline(60000);  // guards only against a hang
        QStringList names = listed(*model, folder);
        while (!names.contains(waitForListed_) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            names = listed(*model, folder);
        }
        return names;
    }

    static QStringList listed(const QFileSystemModel& model, const QModelIndex& folder) {
        QStringList names;
        for (int row = 0; row < model.rowCount(folder); ++row) {
            const QModelIndex file = model.index(row, 0, folder);
            if (model.flags(file).testFlag(Qt::ItemIsEnabled)) {
                names << model.fileName(file);
            }
        }
        return names;
    }

    std::optional<std::string> typed_;
    QString waitForListed_;
    QTimer timer_;
    Seen seen_;
};

Seen choose(QtFileDialog& dialog, Kind kind, const std::string& typed) {
    return DialogUser(typed).use(dialog, kind);
}

Seen cancel(QtFileDialog& dialog, Kind kind) {
    return DialogUser(std::nullopt).use(dialog, kind);
}

class QtFileDialogTest : public ::testing::Test {
  protected:
    QtFileDialogTest() {
        dialog_.setFilter(kAllFiles);
        dialog_.setInitialFolder(folder_.path().string());
    }

    TempFolder folder_;
    QtFileDialog dialog_;
};

TEST_F(QtFileDialogTest, TakesATypedNameWithoutAQuestion) {
    folder_.write("alt.txt", "x");
    struct Case {
        const char* name;
        Kind kind;
        std::string file;
    };
    const Case cases[] = {
        {"open, missing file", Kind::Open, "neu.txt"},
        {"open, existing file", Kind::Open, "alt.txt"},
        {"save, missing file", Kind::Save, "neu.txt"},
        {"save over an existing file", Kind::Save, "alt.txt"},
        {"name with blanks and umlauts", Kind::Save, "Ä ö ü.txt"},
    };
    for (const Case& c : cases) {
        const Seen seen = choose(dialog_, c.kind, folder_.file(c.file));
        EXPECT_TRUE(seen.shown) << c.name;
        EXPECT_FALSE(seen.questionAsked) << c.name;
        EXPECT_FALSE(seen.refused) << c.name;
        EXPECT_EQ(dialog_.fileName(), folder_.file(c.file)) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.file("neu.txt"))) << "only the name is taken";
}

TEST_F(QtFileDialogTest, NameTypedWithoutAFolderBecomesAFullPath) {
    choose(dialog_, Kind::Open, "neu.txt");
    EXPECT_EQ(dialog_.fileName(), folder_.file("neu.txt"));
}

TEST_F(QtFileDialogTest, CancelBeforeAnyChoiceGivesAnEmptyName) {
    const Seen seen = cancel(dialog_, Kind::Open);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(dialog_.fileName(), "");
}

TEST_F(QtFileDialogTest, NameLastsFromOneDialogIntoTheNext) {
    const std::string target = folder_.file("ziel.txt");
    choose(dialog_, Kind::Save, target);

    const Seen open = cancel(dialog_, Kind::Open);
    EXPECT_EQ(open.nameInBox, target) << "the open dialog shows the name saved";
    EXPECT_EQ(dialog_.fileName(), target) << "a cancel keeps the name";

    const std::string source = folder_.file("quelle.txt");
    choose(dialog_, Kind::Open, source);
    const Seen save = cancel(dialog_, Kind::Save);
    EXPECT_EQ(save.nameInBox, source);
    EXPECT_EQ(dialog_.fileName(), source);
}

TEST_F(QtFileDialogTest, OpensInTheInitialFolderWhenItExists) {
    TempFolder other;
    struct Case {
        const char* name;
        std::string folder;
        bool used;
    };
    const Case cases[] = {
        {"existing folder", other.path().string(), true},
        {"existing folder with a separator at the end", other.path().string() + "/", true},
        {"missing folder", other.file("fehlt"), false},
        {"a file, not a folder", "/etc/passwd", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        QtFileDialog dialog;
        dialog.setInitialFolder(c.folder);
        const Seen seen = cancel(dialog, Kind::Open);
        if (c.used) {
            EXPECT_EQ(seen.folder, other.path().string()) << c.name;
        } else {
            EXPECT_NE(seen.folder, c.folder) << c.name;
            EXPECT_TRUE(std::filesystem::is_directory(seen.folder)) << c.name;
        }
    }
}

// As on the system the program was made for: the folder of the name chosen before wins over
// the initial folder, so a second choice starts where the first one ended.
TEST_F(QtFileDialogTest, ChosenNameOpensInItsOwnFolder) {
    TempFolder other;
    choose(dialog_, Kind::Save, other.file("ziel.txt"));
    const Seen seen = cancel(dialog_, Kind::Open);
    EXPECT_EQ(seen.folder, other.path().string());
}

TEST_F(QtFileDialogTest, FilterListsTheFilesItsPatternsMatch) {
    folder_.write("LIESMICH", "");
    folder_.write("text.txt", "");
    folder_.write("bild.png", "");
    struct Case {
        const char* name;
        std::string filter;
        std::string shown;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"every file, names without a dot included",
         kAllFiles,
         "Alle Dateien (*.*)",
         {"LIESMICH", "bild.png", "text.txt"}},
        {"one extension", "Texte|*.txt", "Texte", {"text.txt"}},
        {"two patterns",
         "Bilder und Texte|*.png;*.txt",
         "Bilder und Texte",
         {"bild.png", "text.txt"}},
    };
    for (const Case& c : cases) {
        dialog_.setFilter(c.filter);
        const Seen seen = DialogUser(std::nullopt, QString::fromStdString(c.listed.back()))
                              .use(dialog_, Kind::Open);
        EXPECT_EQ(seen.listed, c.listed) << c.name;
        EXPECT_EQ(seen.filterShown, c.shown) << c.name;
    }
}

// German words and numbers are wider than the toolkit's English ones ("Verzeichnis",
// "13,2 KiB"): the dialog shows them as a German user sees it.
TEST_F(QtFileDialogTest, ColumnsAreAsWideAsWhatTheyShow) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const ToolkitTranslations translations(german,
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    ASSERT_TRUE(translations.installed()) << "the toolkit's German translation is installed";
    const QLocale before;
    QLocale::setDefault(german);
    std::filesystem::create_directory(folder_.path() / "Unterordner");
    folder_.write("bericht mit einem langen Namen.txt", std::string(13500, 'x'));
    for (const Kind kind : {Kind::Open, Kind::Save}) {
        const Seen seen =
            DialogUser(std::nullopt, "bericht mit einem langen Namen.txt").use(dialog_, kind);
        EXPECT_EQ(seen.listed.size(), 2U);
        EXPECT_EQ(seen.cutColumns, std::vector<std::string>{});
    }
    QLocale::setDefault(before);
}

TEST_F(QtFileDialogTest, TitlesAndButtonsSpeakGerman) {
    const Seen open = cancel(dialog_, Kind::Open);
    EXPECT_EQ(open.title, "Öffnen");
    EXPECT_EQ(open.acceptLabel, "Öffnen");
    const Seen save = cancel(dialog_, Kind::Save);
    EXPECT_EQ(save.title, "Speichern unter");
    EXPECT_EQ(save.acceptLabel, "Speichern");
}

// Qt's name filters, joined by ";;" as Qt itself writes a list of them.
TEST(FileFilter, GivesQtOneNameFilterPerEntry) {
    struct Case {
        const char* name;
        std::string filter;
        std::string qtFilters;
    };
    const Case cases[] = {
        {"all files", kAllFiles, "Alle Dateien (*.*) (*)"},
        {"two entries", "Texte (*.txt)|*.txt|Alle|*.*", "Texte (*.txt) (*.txt);;Alle (*)"},
        {"patterns separated by semicolons", "Web|*.htm;*.html", "Web (*.htm *.html)"},
        {"every file among other patterns", "Alles|*.txt;*.*", "Alles (*.txt *)"},
        {"caption without patterns lists every file", "Alles", "Alles (*)"},
        {"empty pattern lists every file", "Alles|", "Alles (*)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(qtNameFilters(parseFileFilter(c.filter)).join(";;")), c.qtFilters) << c.name;
    }
}

}  // namespace
}  // namespace trelvo
