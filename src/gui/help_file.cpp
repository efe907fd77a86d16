#include "gui/help_file.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cardinex::gui {
namespace {

// The compiled help a host may install, then the guide shipped with the build.
constexpr const char* kHelpFileNames[] = {"Zorvane.chm", "Zorvane.html"};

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
    const QString folders[] = {ModuleFolder(), QCoreApplication::applicationDirPath()};
    for (const char* name : kHelpFileNames) {
        for (const QString& folder : folders) {
            if (folder.isEmpty()) continue;
            const QString path = QDir(folder).filePath(QString::fromLatin1(name));
            if (QFileInfo::exists(path)) return path;
        }
    }
    return {};
}

}  // namespace cardinex::gui
