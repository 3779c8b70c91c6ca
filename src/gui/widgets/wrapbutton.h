#pragma once
// TWrapButton: a push button whose caption wraps onto several lines, centred.
#include <QPushButton>

class TWrapButton final : public QPushButton {
    Q_OBJECT
public:
    explicit TWrapButton(const QString& text, QWidget* parent = nullptr);

    // The area the caption is written into.
    QRect TextRect() const;
    // True when the wrapped caption fits TextRect.
    bool TextFits() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
