/*
 * Builds the fixed-size About box: a sunken panel of labels above one OK button. The constructor
 * publishes the window in FormAbout and the destructor withdraws it, so callers test that pointer
 * before making another. OK ends the dialog through done(), while Escape pressed in the button
 * goes through the event filter to OKButtonKeyPress, which closes it. Each showing centres the
 * window anew.
 */
#include "gui/window/unitabout.h"

#include "abitron_version.h"
#include "gui/widgets/font.h"
#include "gui/widgets/glyphs.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TFormAbout* FormAbout = nullptr;

namespace {

constexpr int kModalOk = 1;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& at,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    label->setAlignment(align);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    FormAbout = this;
    setObjectName("FormAbout");
    setWindowTitle(Q(W("О программе...")));
    setFixedSize(298, 248);
    setModal(true);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(8, 8, 282, 192);

    ProgramIcon = MakeLabel(panel, "ProgramIcon", {}, {12, 12, 32, 32});
    // The leading :: picks the global function; the plain name here is the label member.
    ProgramIcon->setPixmap(::ProgramIcon().pixmap(32, 32));

    ProductName =
        MakeLabel(panel, "ProductName", Q(W("Абитрон конкурсной ситуации 2009 года в ПАЛВИС")),
                  {56, 8, 214, 56});
    QFont title = PointSized(font(), 10);
    title.setBold(true);
    ProductName->setFont(title);
    ProductName->setWordWrap(true);

    Version = MakeLabel(panel, "Version", Q(W("Версия ") + kAbitronVersion), {56, 70, 214, 18});
    Copyright = MakeLabel(panel, "Copyright", Q(W("Приёмная комиссия ПАЛВИС, 2009")),
                          {8, 112, 266, 18}, Qt::AlignCenter);
    Comments = MakeLabel(panel, "Comments", Q(W("Тренажёр конкурса для абитуриентов")),
                         {8, 140, 266, 18}, Qt::AlignCenter);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    // Centred: (298 - 75) / 2 is 111 in whole pixels; the panel ends at 200, 12 above the button.
    OKButton->setGeometry(111, 212, 75, 25);
    OKButton->setDefault(true);
    OKButton->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(kModalOk); });
}

TFormAbout::~TFormAbout() {
    // A later window may have taken the pointer over, so a window clears only its own entry.
    if (FormAbout == this)
        FormAbout = nullptr;
}

void TFormAbout::OKButtonKeyPress(QObject*, char& key) {
    if (key == 27)
        close();
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    // Caught before the button sees it; returning true also keeps the key from QDialog's own
    // Escape handling.
    if (watched == OKButton && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        char key = 27;
        OKButtonKeyPress(OKButton, key);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Centred on the screen, not over the main window.
void TFormAbout::showEvent(QShowEvent* event) {
    // The whole frame, title bar included, is centred in the area that desktop panels leave free.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
