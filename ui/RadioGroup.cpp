// The captioned radio group.
#include "ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The button's id is its item index, so ItemIndex and SetItemIndex need no table.
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    // Moving the selection toggles two buttons, one off and one on. Only the one switched on
    // counts, so a change gives a single Clicked.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit Clicked();
    });
}

// Gives -1 while no button is checked.
int TRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

// An index without a button is ignored, and choosing the item already selected signals nothing.
void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index))
        button->setChecked(true);
}

int TRadioGroup::Count() const {
    return int(buttons_->buttons().size());
}

QRadioButton* TRadioGroup::Item(int index) const {
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}
