#pragma once
// Helpers of the shell and section tests: records, a model on a fixed today, clicks, settings.

#include "design/Accessibility.h"
#include "design/Appearance.h"
#include "model/Defaults.h"
#include "model/Model.h"
#include "storage/Date.h"
#include "storage/Entry.h"
#include "support/Renders.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace shell_test {

/// Noon of a day key.
inline Date day(const char* key) {
    return *Date::parse(QString::fromLatin1(key));
}

/// Friday, 8 March 2024: the today of every fixture unless a test says otherwise.
inline Date friday() {
    return day("2024-03-08");
}

using Values = std::initializer_list<std::pair<const char*, QString>>;

/// A record as read from disk: `original` set, so it counts as written.
inline Entry stored(Entry entry, Values values = {}, const QString& body = {}) {
    for (const auto& [key, value] : values)
        entry.set(QString::fromLatin1(key), value);
    entry.body = body;
    entry.original = entry.encoded();
    entry.reindex();
    return entry;
}

inline Entry task(const QString& title, const QString& date = {}, Values values = {}) {
    Entry entry(Kind::task, title);
    if (!date.isEmpty()) entry.set(QStringLiteral("date"), date);
    return stored(entry, values);
}

inline Entry dayRecord(const QString& key, Values values = {}, const QString& body = {}) {
    return stored(Entry(Kind::day, key, key), values, body);
}

/// The season start record, created on `created`.
inline Entry seasonStart(const QString& created) {
    Entry entry(Kind::season, QStringLiteral("Начало"), QStringLiteral("Начало"));
    entry.set(QStringLiteral("created"), created);
    entry.set(QStringLiteral("date"), QStringLiteral("2024-01-01"));
    return stored(entry);
}

inline Snapshot snapshot(const QList<Entry>& records) {
    Snapshot snap;
    for (const Entry& record : records)
        snap.rows.insert(record.path, record);
    return snap;
}

/// A journal model with a vault-like state: welcome screen gone, today fixed, records in place.
inline std::unique_ptr<Model> journal(const QList<Entry>& records = {}, Date today = friday()) {
    auto model = std::make_unique<Model>();
    model->clock = [today] { return today; };
    model->systemClock = [today] { return today; };
    model->setShowWelcome(false);
    model->setNow(today);
    model->setDate(today);
    model->replace(snapshot(records));
    return model;
}

inline void click(QWidget* widget) {
    const QPoint pos = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

using testing_support::waitUntil;

using testing_support::settle;

/// True when `label` draws its text character for character: at least as wide as the plain
/// text, which markup would shrink to what its tags leave or break into lines.
inline bool shownAsTyped(QLabel* label) {
    label->ensurePolished();
    // Measured on one line: a wrapping label's size hint is a guess at a narrower width.
    const bool wraps = label->wordWrap();
    label->setWordWrap(false);
    const int width = label->sizeHint().width();
    label->setWordWrap(wraps);
    return width >= QFontMetrics(label->font()).horizontalAdvance(label->text());
}

/// Where rendered screens go for a reviewer to look at.
inline QString renderPath(const QString& name) {
    return testing_support::renderPath(QString(), name);
}

/// Every test starts from clean settings, the light theme and the default text size.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::isolateSettings();
        for (const char* key : {"allTools", "expandedTools", "guidance", "hidden", "zoom"})
            Defaults::shared().touch(QString::fromLatin1(key));
        Appearance::shared().setTheme(1);
        Accessibility::shared().setIncreasedContrast(false);
    }
};

} // namespace shell_test
