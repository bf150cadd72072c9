#include "ui/qt/clickable_label_accessible.h"

#include <QAccessibleWidget>
#include <QMetaObject>

#include "ui/qt/clickable_label.h"

namespace trelvo {
namespace {

class ClickableLabelInterface : public QAccessibleWidget {
  public:
    explicit ClickableLabelInterface(ClickableLabel* label)
        : QAccessibleWidget(label, QAccessible::Link) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) {
            names.prepend(pressAction());
        }
        return names;
    }

    // The reader's request is answered at once: the command may open a modal box, whose own
    // event loop would hold the answer back until the box is closed.
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled()) {
            QMetaObject::invokeMethod(label(), &ClickableLabel::click, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    ClickableLabel* label() const { return static_cast<ClickableLabel*>(widget()); }
};

// Qt asks the factory for every object a reader touches; it answers only for clickable captions.
QAccessibleInterface* clickableLabelAccessible(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<ClickableLabel*>(object);
    return label == nullptr ? nullptr : new ClickableLabelInterface(label);
}

}  // namespace

void offerClickableLabelsToReaders() {
    QAccessible::installFactory(clickableLabelAccessible);
}

}  // namespace trelvo
