/*
 * Opens real message boxes through QtDialogs::message and checks their content, buttons and
 * answers from inside the open box. Because message blocks in the box's own event loop until there
 * is an answer, an OnMessageBox is created before the call, and its timer then finds the box,
 * reads it and closes it. What the action reads goes into captured locals, which are checked after
 * message has returned. An action has to close its box, or message would keep waiting.
 */
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/qt/own_title_bar.h"

namespace trelvo {
namespace {

// Runs an action on the message box as soon as it is shown. The box's own event loop runs the
// timer, so the action is what the user does while the box waits.
class OnMessageBox {
  public:
    // The timer repeats every millisecond from construction on, so the object must exist before
    // message is called and live until it returns. The connection may capture this because the
    // timer is a member and takes the connection with it when it is destroyed.
    explicit OnMessageBox(std::function<void(QMessageBox&)> action) : action_(std::move(action)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { actIfShown(); });
        timer_.start(1);
    }
    bool acted() const { return acted_; }

  private:
    void actIfShown() {
        // Null while no modal widget is open, and the cast also gives null for a modal widget of
        // another kind. In both cases the timer simply tries again at its next tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        // Stopped before the action runs, because an action may let events be handled, and another
        // tick would then run it a second time on the same box.
        timer_.stop();
        acted_ = true;
        action_(*box);
    }

    QTimer timer_;
    std::function<void(QMessageBox&)> action_;
    bool acted_ = false;
};

// Sends the key straight to the box, so it does not matter which widget has the focus. sendEvent
// returns after the box has handled the key, so whatever is to be read from the box has to be read
// before this call.
void pressEscape(QMessageBox& box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &press);
}

// What a box showed, taken while it was open.
struct Shown {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
};

Shown showAndClose(QtDialogs& dialogs, const std::string& text, const std::string& title, Icon icon,
                   Buttons buttons) {
    Shown shown;
    // Created before message, which returns only once this action has closed the box. The values
    // are copied while the box is open and Escape comes last.
    OnMessageBox closer([&](QMessageBox& box) {
        shown = {box.windowTitle(), box.text(), box.icon(), box.textFormat(),
                 box.standardButtons()};
        pressEscape(box);
    });
    dialogs.message(text, title, icon, buttons);
    EXPECT_TRUE(closer.acted()) << "no box was shown";
    return shown;
}

TEST(QtDialogs, EachKindOfLineBreakIsOneBreak) {
    struct Case {
        const char* name;
        std::string text;
        QString shown;
    };
    // Pairs are taken from left to right. "A\n\r\n\rB" is therefore LF CR twice and gives two
    // breaks, where taking the CR LF in its middle as a pair would give three. The same character
    // twice is no pair, so "\r\r" gives two breaks as well. In the long case CR LF, LF CR, a lone
    // CR and the last LF CR make four.
    const Case cases[] = {
        {"CR LF", "Eins\r\nZwei", "Eins\nZwei"},
        {"LF CR", "Eins\n\rZwei", "Eins\nZwei"},
        {"CR alone", "Eins\rZwei", "Eins\nZwei"},
        {"LF alone", "Eins\nZwei", "Eins\nZwei"},
        {"all three and one at the end", "A\r\nB\n\rC\rD\n\r", "A\nB\nC\nD\n"},
        {"an empty line between two LF CR", "A\n\r\n\rB", "A\n\nB"},
        {"two CR are two breaks", "A\r\rB", "A\n\nB"},
        {"no break", "Autsch!", "Autsch!"},
        {"empty", "", ""},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        EXPECT_EQ(showAndClose(dialogs, c.text, "t", Icon::None, Buttons::Ok).text, c.shown)
            << c.name;
    }
}

TEST(QtDialogs, ShowsTitleIconAndButtons) {
    struct Case {
        const char* name;
        std::string title;
        Icon icon;
        Buttons buttons;
        QMessageBox::Icon qtIcon;
        QMessageBox::StandardButtons qtButtons;
    };
    const Case cases[] = {
        {"abort question", "Abbruch", Icon::Exclamation, Buttons::YesNo, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No},
        {"double-click, empty title", "", Icon::Critical, Buttons::Ok, QMessageBox::Critical,
         QMessageBox::Ok},
        {"information", "INFO:", Icon::Information, Buttons::Ok, QMessageBox::Information,
         QMessageBox::Ok},
        {"no icon", "trelvo", Icon::None, Buttons::Ok, QMessageBox::NoIcon, QMessageBox::Ok},
        {"title with umlauts", "Bestätigung", Icon::None, Buttons::YesNo, QMessageBox::NoIcon,
         QMessageBox::Yes | QMessageBox::No},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        const Shown shown = showAndClose(dialogs, "Text", c.title, c.icon, c.buttons);
        // Qt's X11 and Wayland windows show the application's name for an empty title, so an
        // empty one is a blank (window_frame_test.cpp reads it from the window manager).
        EXPECT_EQ(shown.title, c.title.empty() ? QString(" ") : QString::fromStdString(c.title))
            << c.name;
        EXPECT_EQ(shown.icon, c.qtIcon) << c.name;
        // Compares the whole set, so a surplus button fails the test just as a lacking one does.
        EXPECT_EQ(shown.buttons, c.qtButtons) << c.name;
    }
}

TEST(QtDialogs, MarkupInTheTextIsShownAsWritten) {
    QtDialogs dialogs;
    const Shown shown = showAndClose(dialogs, "<b>fett</b>\n\r<!Tab!> = Tabulator", "Hilfe",
                                     Icon::None, Buttons::Ok);
    // With QMessageBox's default, AutoText, Qt would take "<b>fett</b>" for rich text and show a
    // bold word without its tags. The line break is still converted in plain text, as the next
    // check shows.
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.text, "<b>fett</b>\n<!Tab!> = Tabulator");
}

// The help's twelve lines, the widest far wider than Qt's own wrapping width, each stay whole.
TEST(QtDialogs, LinesThatFitTheScreenAreNotWrapped) {
    const std::string help =
        "Angabe von Steuerzeichen:\n\r<!wCR!> = Windows Carriage Return\n\r\n\r"
        "-q = Quelldatei, mit \"Anführungszeichen\" wegen langer Dateinamen mit Leerzeichen\n\r"
        "-h = GUI oder CLI Modus: 0=GUI, 1=CLI, wird kein \"-h \" angegeben, automatisch GUI "
        "Modus";
    // Even at 5 pixels a letter this line needs 10000 pixels, and it has no space to break at.
    const std::string tooWide(2000, 'x');
    struct Case {
        const char* name;
        std::string text;
        bool whole;
    };
    const Case cases[] = {{"help", help, true}, {"a line wider than the screen", tooWide, false}};
    QtDialogs dialogs;
    for (const Case& c : cases) {
        int widest = 0;
        int room = 0;
        OnMessageBox closer([&](QMessageBox& box) {
            // Qt's own object name for the label that holds the text of a message box.
            const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            const QFontMetrics metrics(label->font());
            // The label's text already has "\n" for each break, so splitting there gives the lines
            // as the help means them, and the widest one decides.
            for (const QString& line : label->text().split('\n')) {
                widest = std::max(widest, metrics.horizontalAdvance(line));
            }
            // Measured while the box is open, when the layout has given the label its final width.
            room = label->contentsRect().width();
            pressEscape(box);
        });
        dialogs.message(c.text, "Hilfe", Icon::Information, Buttons::Ok);
        // Works in both directions: the help's widest line must fit into the label, and the line
        // of 2000 letters must not, which shows that the width is limited for a text that is too
        // wide.
        EXPECT_EQ(widest <= room, c.whole)
            << c.name << ": widest line " << widest << ", room " << room;
    }
}

TEST(QtDialogs, ButtonsSpeakGerman) {
    QtDialogs dialogs;
    QString yes, no, ok;
    {
        OnMessageBox closer([&](QMessageBox& box) {
            // The buttons belong to the box, so their texts are copied before Escape closes it.
            yes = box.button(QMessageBox::Yes)->text();
            no = box.button(QMessageBox::No)->text();
            pressEscape(box);
        });
        dialogs.message("Frage", "t", Icon::None, Buttons::YesNo);
    }
    {
        OnMessageBox closer([&](QMessageBox& box) {
            ok = box.button(QMessageBox::Ok)->text();
            pressEscape(box);
        });
        dialogs.message("Meldung", "t", Icon::None, Buttons::Ok);
    }
    // The '&' marks the shortcut letter and is not part of the word, so "&Ja" and "Ja" both pass.
    EXPECT_EQ(yes.remove('&'), "Ja");
    EXPECT_EQ(no.remove('&'), "Nein");
    EXPECT_EQ(ok.remove('&'), "OK");
}

TEST(QtDialogs, ReturnsTheAnswerGiven) {
    struct Case {
        const char* name;
        Buttons buttons;
        std::function<void(QMessageBox&)> answer;
        Answer expected;
    };
    const auto click = [](QMessageBox::StandardButton button) {
        // Captures the button by value, since the returned action runs long after click has
        // returned.
        return [button](QMessageBox& box) { box.button(button)->click(); };
    };
    const auto close = [](QMessageBox& box) { box.close(); };
    // Escape and closing count as No on a question and as Ok on a plain message, so leaving a box
    // without a choice never agrees to anything asked. The seven cases run once for each kind of
    // title bar.
    const Case cases[] = {
        {"Yes clicked", Buttons::YesNo, click(QMessageBox::Yes), Answer::Yes},
        {"No clicked", Buttons::YesNo, click(QMessageBox::No), Answer::No},
        {"Escape on a question", Buttons::YesNo, pressEscape, Answer::No},
        {"question closed", Buttons::YesNo, close, Answer::No},
        {"OK clicked", Buttons::Ok, click(QMessageBox::Ok), Answer::Ok},
        {"Escape on a message", Buttons::Ok, pressEscape, Answer::Ok},
        {"message closed", Buttons::Ok, close, Answer::Ok},
    };
    // The program's own title bar changes none of the answers.
    for (const TitleBars titleBars : {TitleBars::WindowSystem, TitleBars::Program}) {
        QtDialogs dialogs(nullptr, nullptr, titleBars);
        for (const Case& c : cases) {
            SCOPED_TRACE(titleBars == TitleBars::Program ? "own title bar" : "window system's");
            OnMessageBox answerer(c.answer);
            EXPECT_EQ(
                dialogs.message("Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation, c.buttons),
                c.expected)
                << c.name;
            // Shows that the answer came from the action on a visible box and not from a message
            // that returned without showing one.
            EXPECT_TRUE(answerer.acted()) << c.name;
        }
    }
}

// The close button of the program's own title bar answers as a close request of the window
// system does; the bar offers no other button but minimize.
TEST(QtDialogs, TheCloseButtonOfTheOwnTitleBarAnswersAsClosing) {
    const auto closeOnBar = [](QMessageBox& box) {
        auto* bar = box.findChild<OwnTitleBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->findChildren<QAbstractButton*>().size(), 2);
        bar->closeButton()->click();
    };
    QtDialogs dialogs(nullptr, nullptr, TitleBars::Program);
    // The same answers as for "question closed" and "message closed" in the test before, now
    // reached by a click on the bar.
    for (const auto& [buttons, expected] :
         {std::pair{Buttons::YesNo, Answer::No}, std::pair{Buttons::Ok, Answer::Ok}}) {
        OnMessageBox answerer(closeOnBar);
        EXPECT_EQ(dialogs.message("Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation, buttons),
                  expected);
        EXPECT_TRUE(answerer.acted());
    }
}

// With a title bar of its own the box is frameless and the bar spans it above its content,
// which keeps its texts, buttons and layout, only lower by the bar's height.
TEST(QtDialogs, TheOwnTitleBarStandsAboveTheUnchangedBox) {
    struct Seen {
        Shown shown;
        QRect text;
        // Stays a null rectangle when the box has no bar, which is what the check of the plain box
        // relies on.
        QRect bar;
        int width = 0;
        bool frameless = false;
    };
    const auto seen = [](TitleBars titleBars) {
        Seen seen;
        QtDialogs dialogs(nullptr, nullptr, titleBars);
        OnMessageBox closer([&](QMessageBox& box) {
            // Everything is read in one go while the box is open, since neither its geometry nor
            // its flags can be asked for after message has returned.
            seen.shown = {box.windowTitle(), box.text(), box.icon(), box.textFormat(),
                          box.standardButtons()};
            seen.text = box.findChild<QLabel*>("qt_msgbox_label")->geometry();
            if (const auto* bar = box.findChild<OwnTitleBar*>()) {
                seen.bar = bar->geometry();
            }
            seen.width = box.width();
            seen.frameless = box.windowFlags().testFlag(Qt::FramelessWindowHint);
            pressEscape(box);
        });
        dialogs.message("Datei nicht gefunden!", "Fehler", Icon::Critical, Buttons::Ok);
        return seen;
    };
    const Seen plain = seen(TitleBars::WindowSystem);
    const Seen own = seen(TitleBars::Program);
    EXPECT_FALSE(plain.frameless);
    EXPECT_TRUE(plain.bar.isNull());
    EXPECT_TRUE(own.frameless);
    EXPECT_EQ(own.bar, QRect(0, 0, own.width, own.bar.height()));
    EXPECT_GE(own.bar.height(), 24);
    // Only y may differ. With a bar of 24, a label at y 10 has to stand at y 34, with the same x,
    // width and height, so the bar must not widen or squeeze the content.
    EXPECT_EQ(own.text, plain.text.translated(0, own.bar.height()));
    EXPECT_EQ(own.shown.title, plain.shown.title);
    EXPECT_EQ(own.shown.text, plain.shown.text);
    EXPECT_EQ(own.shown.icon, plain.shown.icon);
    EXPECT_EQ(own.shown.buttons, plain.shown.buttons);
}

TEST(QtDialogs, ShowsWhileItsWindowIsHidden) {
    QWidget window;
    QtDialogs dialogs(&window);
    bool shownOverHiddenWindow = false;
    OnMessageBox answerer([&](QMessageBox& box) {
        // Both facts are taken while the box is waiting. OnMessageBox acts on a visible box only,
        // so true here means that the box could be seen although its parent window was never
        // shown.
        shownOverHiddenWindow = box.parentWidget() == &window && !window.isVisible();
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(
        dialogs.message("Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation, Buttons::YesNo),
        Answer::Yes);
    EXPECT_TRUE(shownOverHiddenWindow);
}

// Start-up shows its boxes before the application's event loop runs. A box closed then must
// not end that loop before it has begun.
TEST(QtDialogs, BoxBeforeTheEventLoopLeavesTheLoopRunning) {
    QtDialogs dialogs;
    OnMessageBox closer([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    dialogs.message("Die Einstellungsdatei fehlt.", "trelvo", Icon::Information, Buttons::Ok);
    // Differs from 0, the code with which Qt's ordinary quit ends the loop. If closing the box had
    // left a quit behind, exec would return 0 before the timer could set 42.
    constexpr int kEndedByTest = 42;
    // Queued before exec but fired only once the loop runs, so it also ends the loop and keeps the
    // test from hanging.
    QTimer::singleShot(0, [] { QCoreApplication::exit(kEndedByTest); });
    EXPECT_EQ(QApplication::exec(), kEndedByTest);
}

}  // namespace
}  // namespace trelvo
