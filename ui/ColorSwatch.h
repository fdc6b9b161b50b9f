#pragma once

#include "platform/Color.h"

#include <QFrame>

#include <functional>

// A raised panel whose face shows one colour; a click on it runs OnClick.
class TColorSwatch : public QFrame {
    Q_OBJECT

  public:
    explicit TColorSwatch(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    std::function<void()> OnClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    TColor color_ = clWhite;
};
