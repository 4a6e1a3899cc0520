// The rescue file: a small JSON document naming the vault and holding each draft's file text.
#include "model/Rescue.h"

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/StateFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <unistd.h>

namespace {

const QString kVault = QStringLiteral("vault");
const QString kDrafts = QStringLiteral("drafts");
const QString kPath = QStringLiteral("path");
const QString kText = QStringLiteral("text");
const QString kOriginal = QStringLiteral("original");

// A draft without original bytes gets no "original" key at all. That absence carries meaning:
// decode takes it as a record that had no bytes behind it and resets the field.
QJsonObject encode(const Entry& draft) {
    QJsonObject o;
    o.insert(kPath, draft.path);
    o.insert(kText, QString::fromUtf8(draft.encoded()));
    // The bytes as read may be in any encoding; base64 keeps them exactly.
    if (const std::optional<QByteArray> original = draft.original.bytes())
        o.insert(kOriginal, QString::fromLatin1(original->toBase64()));
    return o;
}

// A value that is not an object reads as an empty one, so its path is empty and the draft is
// dropped.
std::optional<Entry> decode(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    const QString path = o.value(kPath).toString();
    std::optional<Entry> draft = Entry::read(path, o.value(kText).toString().toUtf8());
    if (!draft || path.isEmpty()) return std::nullopt;
    const QJsonValue original = o.value(kOriginal);
    if (original.isString()) {
        // Strict decoding: one bad character drops the whole draft, since altered original bytes
        // would spoil the later comparison with the file.
        auto bytes = QByteArray::fromBase64Encoding(original.toString().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes) return std::nullopt;
        draft->original = Original(*bytes);
    } else {
        draft->original.reset();
    }
    return draft;
}

} // namespace

namespace Rescue {

// The name takes 16 hex digits, 64 bits, of the hash, so its length is fixed and no character of
// the root reaches it. The spelling of the root counts: "/a/b" and "/a/b/" lead to different
// files.
QString path(const QString& root) {
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(root), QCryptographicHash::Sha256).toHex();
    return stateFolder() + QStringLiteral("/rescue-") + QString::fromLatin1(hash.left(16)) +
           QStringLiteral(".json");
}

void save(const QString& root, const QList<Entry>& drafts) {
    const QString file = path(root);
    if (drafts.isEmpty()) {
        // A file that is already gone counts as removed, so saving an empty list twice succeeds.
        if (::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT)
            throwFileError(file);
        return;
    }
    // mkpath reports only success or failure, so the error code is chosen here.
    if (!QDir().mkpath(stateFolder())) throw FileError(stateFolder(), EACCES);
    QJsonArray list;
    for (const Entry& draft : drafts)
        list.append(encode(draft));
    QJsonObject document;
    // load compares this value with its own root before it accepts any draft.
    document.insert(kVault, root);
    document.insert(kDrafts, list);
    AtomicFile::replace(file, QJsonDocument(document).toJson(QJsonDocument::Indented));
}

QList<Entry> load(const QString& root) {
    QFile file(path(root));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Two vaults whose paths share the name's hash keep apart by the path inside.
    if (!document.isObject() || document.object().value(kVault).toString() != root) return {};
    QList<Entry> drafts;
    // Each draft is judged alone: of three with a damaged second, the first and third come back in
    // order.
    for (const QJsonValue& value : document.object().value(kDrafts).toArray())
        if (std::optional<Entry> draft = decode(value)) drafts.append(std::move(*draft));
    return drafts;
}

} // namespace Rescue
