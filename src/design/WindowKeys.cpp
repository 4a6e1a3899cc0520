// The keys that close a window of its own.
#include "design/WindowKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void closeWindowOnKeys(QWidget* content) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, content);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, content,
                         [content] { content->window()->close(); });
    }
}
