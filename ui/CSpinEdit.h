// TCSpinEdit: a spin box that is stepped, never typed into.
#pragma once

#include <QSpinBox>

// A spin box whose number can only be stepped, by its buttons or the Up and Down keys; typed
// keys are refused.
class TCSpinEdit : public QSpinBox {
    Q_OBJECT

  public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
