// The model's two ways of reporting: a toast that goes by itself, and a problem that waits.
#include "model/Model.h"

#include "platform/FileError.h"
#include "storage/Text.h"
#include "storage/VaultError.h"

#include <QTimer>

#include <chrono>
#include <cmath>

void Model::runLater(double seconds, std::function<void()> work) {
    const auto delay = std::chrono::milliseconds(std::llround(seconds * 1000));
    // Qt makes delays of two seconds and more coarse, which may fire up to 5% early: a toast
    // would go before its six seconds are up.
    QTimer::singleShot(delay, Qt::PreciseTimer, this, std::move(work));
}

void Model::info(const QString& message, const QList<Entry>& restore) {
    setToast(message);
    setUndo(restore);
    const QString notice = newUuid();
    setNoticeID(notice);
    // Compared by identity, so the timer of an earlier toast never clears a later one.
    after(toastSeconds, [self = QPointer<Model>(this), notice] {
        if (self && self->noticeID() == notice) self->setToast(QString());
    });
}

void Model::fail(const QString& message, const std::optional<Entry>& draft) {
    QList<Problem> problems = m_problems;
    problems.append(Problem{newUuid(), message, draft, {}});
    setProblems(problems);
}

void Model::fail(const ErrorText& text, const std::optional<Entry>& draft) {
    QList<Problem> problems = m_problems;
    problems.append(Problem{newUuid(), text.message, draft, text.details});
    setProblems(problems);
}

void Model::fail(const std::exception& error, const std::optional<Entry>& draft) {
    fail(explain(error), draft);
}

QString Model::describe(const std::exception& error) {
    return explain(error).message;
}

ErrorText Model::explain(const std::exception& error) {
    return errorText(error);
}
