// The places of records in the task index's orders.
#include "storage/IndexOrder.h"

#include "storage/Keys.h"
#include "storage/TaskIndex.h"

namespace {

// An undated promise sorts as if it were due in the year 9999, after every real day key.
constexpr QStringView kNoDate = u"9999";

QStringView valueView(const Entry& e, const QString& key) {
    const auto it = e.meta.constFind(key);
    return it == e.meta.cend() ? QStringView() : it.view();
}

} // namespace

bool placeBefore(const IndexPlace& a, const IndexPlace& b) {
    if (int c = compareCodePoints(a.first, b.first)) return c < 0;
    if (int c = compareCodePoints(a.title, b.title)) return c < 0;
    return compareCodePoints(a.path, b.path) < 0;
}

QStringView titleView(const Entry& e) {
    const QStringView title = valueView(e, Key::title);
    if (!title.isEmpty()) return title;
    const QStringView name = QStringView(e.path).sliced(e.path.lastIndexOf(u'/') + 1);
    return name.endsWith(u".md") ? name.chopped(3) : name;
}

IndexPlace capturePlace(const Entry& e) {
    return {valueView(e, Key::created), titleView(e), e.path};
}

IndexPlace promisePlace(const Entry& e) {
    const QStringView date = valueView(e, Key::date);
    return {date.isEmpty() ? kNoDate : date, titleView(e), e.path};
}

IndexPlace titlePlace(const Entry& e) {
    return {QStringView(), titleView(e), e.path};
}

IndexPlace notePlace(const Entry& e) {
    return {valueView(e, Key::created), QStringView(), e.path};
}
