#pragma once
// TFormAbout: the modal About window, created once and shown any number of times.
#include <QDialog>

class QLabel;
class QPushButton;

class TFormAbout final : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);
    ~TFormAbout() override;

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;

    // Key press in OKButton: Escape (27) closes the window.
    void OKButtonKeyPress(QObject* sender, char& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The program's About window (set while one exists).
extern TFormAbout* FormAbout;
