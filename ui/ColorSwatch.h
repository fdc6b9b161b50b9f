// TColorSwatch: a panel that shows one colour and can be clicked.
#pragma once

#include "platform/Color.h"

#include <QFrame>

// A raised panel whose face shows one colour; a left click on it signals Clicked.
class TColorSwatch : public QFrame {
    Q_OBJECT

  public:
    explicit TColorSwatch(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

  signals:
    void Clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    TColor color_ = clWhite;
};
