#pragma once
// "Справка" -> "Что нового…": a window of its own telling what the program offers beyond the
// help page (that page keeps its text as it is): own data and saving, the chances and their
// hints, the charts, the keys, the command line.
#include <QWidget>

#include <string>

class QPlainTextEdit;

// The page's text (Windows-1251), paragraphs separated by empty lines.
std::string WhatsNewText();

class TFormWhatsNew final : public QWidget {
    Q_OBJECT
public:
    explicit TFormWhatsNew(QWidget* parent = nullptr);
    QPlainTextEdit* Text() const { return Text_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* Text_ = nullptr;
    bool Placed_ = false;
};
