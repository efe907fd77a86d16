#include "gui/help_file.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cardinex {
namespace {

constexpr auto kHelpFileName = "Zorvane.chm";

// The folder of the shared library or program that this code was linked into.
QString ModuleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&FindHelpFile), &info) == 0 || !info.dli_fname) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

}  // namespace

QString FindHelpFile() {
    for (const QString& folder : {ModuleFolder(), QCoreApplication::applicationDirPath()}) {
        if (folder.isEmpty()) continue;
        const QString path = QDir(folder).filePath(QString::fromLatin1(kHelpFileName));
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

}  // namespace cardinex
