// The one table of platform wordings: keys are the texts as first written, values the Linux
// sentences, which the string table translates like any other text.
#include "language/PlatformWording.h"

#include <QHash>

QString platformWording(const QString& text) {
    static const QHash<QString, QString> table = {
        {QStringLiteral("Показать в Finder"), QStringLiteral("Показать в файловом менеджере")},
        {QStringLiteral("Вложения в Finder"), QStringLiteral("Вложения в файловом менеджере")},
    };
    return table.value(text, text);
}
