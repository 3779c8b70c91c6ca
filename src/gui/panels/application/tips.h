#pragma once
// TFieldTips: the tooltips of the form's fields. A field shows the reason of its yellow mark
// while the mark lasts, and what its rule asks for otherwise; a name field also tells which
// characters leaving it removed, until its text changes again.
#include <QHash>
#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

class TFieldTips final : public QObject {
public:
    explicit TFieldTips(QObject* parent = nullptr) : QObject(parent) {}

    // Takes the field in. Done before the user works with the form: a filter installed while
    // one of the field's events is being filtered would see that event a second time.
    void Watch(QWidget* field);
    // What the field's rule asks for, shown whenever no mark is.
    void SetRest(QWidget* field, const QString& text);
    // The reason of the yellow mark the field carries now; it goes when the mark goes.
    void SetFault(QWidget* field, const QString& text);
    // A note that stays until the field's text changes.
    void SetNote(QLineEdit* field, const QString& text);

    QString Fault(const QWidget* field) const;
    QString Note(const QWidget* field) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TTip {
        QString Rest;
        QString Fault;
        QString Note;
    };
    TTip& Of(QWidget* field);
    void Show(QWidget* field);

    QHash<const QWidget*, TTip> Tips_;
};
