#pragma once
// Qt's own texts (the file dialogs, the edit fields' context menu, the standard buttons) in the
// user's language where Debian ships them: the program's own texts are Russian anyway, so
// under a Russian system the toolkit's texts follow.
class QLocale;

// Installs Qt's translation for locale when its language is Russian and the translation is
// found; true when one was installed. Calling it again replaces the earlier one.
bool InstallQtTranslations(const QLocale& locale);
