/*
 * Loads Qt's own Russian texts and keeps at most one such translator installed; a call that fails
 * leaves the earlier one in place.
 */
#include "gui/window/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Returned by reference so that the caller can replace the pointer kept between calls.
QTranslator*& Installed() {
    static QTranslator* translator = nullptr;
    return translator;
}

} // namespace

bool InstallQtTranslations(const QLocale& locale) {
    if (locale.language() != QLocale::Russian)
        return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // qtbase holds the widgets' texts; Debian's qt6-translations-l10n puts it here.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Parented to the application, it would otherwise stay until exit.
        delete translator;
        return false;
    }
    if (QTranslator* old = Installed()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return true;
}
