// The columns of a file panel written in the interface language.
#include "design/FilePanelLocale.h"

#include "language/L.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// The columns of Qt's file system model.
enum Column { name, size, type, modified };

class LocaleColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale locale;
        switch (index.column()) {
        case size:
            if (files->isDir(source)) break;
            return locale.formattedDataSize(files->size(source));
        case type:
            if (!files->isDir(source)) break;
            // Qt's own catalogue has no word for it, so it reads in English on any system.
            return L("Папка");
        case modified:
            return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void followInterfaceLocale(QFileDialog* panel) {
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setProxyModel(new LocaleColumns(panel));
}
