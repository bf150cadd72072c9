#include "ui/qt/controls.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <limits>

#include "ui/commands/window_commands.h"
#include "ui/layout/accessibility.h"
#include "ui/layout/caption_room.h"
#include "ui/layout/control_table.h"
#include "ui/qt/clickable_label.h"
#include "ui/qt/fonts.h"
#include "ui/qt/pictures.h"

namespace trelvo {
namespace {

using K = ControlKind;
using F = ControlFont;

QLabel* makeLabel(const ControlSpec& spec, QWidget& window) {
    QLabel* label =
        spec.kind == K::ClickableLabel ? new ClickableLabel(&window) : new QLabel(&window);
    label->setTextFormat(Qt::PlainText);
    // A caption beside its box shares the box's line: the box centres its text, and so does
    // the caption, as both cells have the same height. Captions above their boxes keep to the
    // top of their cells, next to the box below.
    label->setAlignment(Qt::AlignLeft |
                        (boxBeside(spec) != nullptr ? Qt::AlignVCenter : Qt::AlignTop));
    label->setText(QString::fromUtf8(spec.caption));
    return label;
}

QLineEdit* makeTextBox(const ControlSpec& spec, QWidget& window) {
    auto* box = new QLineEdit(&window);
    // A text box has no length limit of its own: Qt's default of 32 767 characters would cut a
    // stored search text short, and the run, not the field, checks the lengths.
    box->setMaxLength(std::numeric_limits<int>::max());
    if (spec.kind == K::GreyTextBox) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        box->setPalette(palette);
    }
    return box;
}

QPushButton* makeButton(const ControlSpec& spec, QWidget& window) {
    auto* button = new QPushButton(&window);
    button->setAutoDefault(false);
    if (spec.picture == Picture::None) {
        button->setText(QString::fromUtf8(spec.caption));
        return button;
    }
    const bool folder = spec.picture == Picture::OpenFolder;
    button->setIcon(folder ? openFolderIcon() : editIcon());
    button->setIconSize(folder ? QSize(kOpenFolderWidth, kOpenFolderHeight)
                               : QSize(kEditPictureSize, kEditPictureSize));
    return button;
}

QWidget* makeControl(const ControlSpec& spec, QWidget& window) {
    switch (spec.kind) {
        case K::Label:
        case K::ClickableLabel:
            return makeLabel(spec, window);
        case K::TextBox:
        case K::GreyTextBox:
            return makeTextBox(spec, window);
        case K::Button:
        case K::PictureButton:
            return makeButton(spec, window);
        case K::CheckBox:
            return new QCheckBox(QString::fromUtf8(spec.caption), &window);
    }
    return nullptr;
}

void applyFont(const ControlSpec& spec, QWidget& control) {
    switch (spec.font) {
        case F::Default:
            return;
        case F::Bold:
            control.setFont(boldControlFont());
            return;
        case F::Credit: {
            control.setFont(creditFont());
            QPalette palette = control.palette();
            palette.setColor(QPalette::WindowText, QColor(kCreditRed, kCreditGreen, kCreditBlue));
            control.setPalette(palette);
            return;
        }
    }
}

// The window's background that a caption leaves before the frame of the box it names, in
// pixels of the design.
constexpr qreal kAirBeforeBox = 1.5;

// A caption beside its box fills its cell up to the box in the window's font ("Startzeit:"), so
// that at some scales its last letter meets the box's frame. Its letters then move a little
// closer together, by the fraction of a pixel each that leaves the air before the box; the
// font, its size and the cell stay as they are.
void keepClearOfBox(const ControlSpec& spec, QWidget& control) {
    const ControlSpec* box = boxBeside(spec);
    auto* caption = qobject_cast<QLabel*>(&control);
    if (box == nullptr || caption == nullptr || caption->text().isEmpty()) {
        return;
    }
    const qreal room = pixelsOf(box->left) - pixelsOf(spec.left) - kAirBeforeBox;
    QFont font = caption->font();
    const qreal needed = QFontMetricsF(font).horizontalAdvance(caption->text());
    if (needed <= room) {
        return;
    }
    font.setLetterSpacing(QFont::AbsoluteSpacing,
                          (room - needed) / static_cast<qreal>(caption->text().size()));
    caption->setFont(font);
}

QRect pixelRect(const ControlSpec& spec) {
    return {pixelsOf(spec.left), pixelsOf(spec.top), pixelsOf(spec.width), pixelsOf(spec.height)};
}

}  // namespace

void createControls(QWidget& window) {
    for (const ControlSpec& spec : windowControls()) {
        QWidget* control = makeControl(spec, window);
        control->setObjectName(QString::fromUtf8(spec.name));
        control->setGeometry(pixelRect(spec));
        control->setToolTip(QString::fromUtf8(spec.toolTip));
        // A reader takes a control's description from its tool-tip, its name from here.
        control->setAccessibleName(QString::fromStdString(accessibleName(spec)));
        applyFont(spec, *control);
        keepClearOfBox(spec, *control);
    }
}

}  // namespace trelvo
