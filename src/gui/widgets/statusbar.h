#pragma once
// TStatusBar: a status bar of text panels side by side; the last panel takes the rest of the
// width, the others keep their given widths.
#include <QStatusBar>

#include <string>
#include <vector>

class QLabel;

class TStatusBar final : public QStatusBar {
    Q_OBJECT
public:
    // widths: one per panel (the last one is a minimum).
    explicit TStatusBar(const std::vector<int>& widths, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(Panels_.size()); }
    QLabel* Panel(int index) const; // none outside the panels
    // Windows-1251 text of a panel; writes outside the panels are ignored.
    void SetPanelText(int index, const std::string& text);
    std::string PanelText(int index) const;

private:
    std::vector<QLabel*> Panels_;
};
