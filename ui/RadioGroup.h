// TRadioGroup: a captioned group of radio buttons.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons with one selected item. Clicked is signalled whenever the
// selection changes, by the user or by SetItemIndex.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const;
    QRadioButton* Item(int index) const;

  signals:
    void Clicked();

  private:
    QButtonGroup* buttons_;
};
