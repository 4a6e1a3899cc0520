// The columns of a file panel written in the interface language.
#include "design/FilePanelLocale.h"

#include <QCoreApplication>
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
            return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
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
