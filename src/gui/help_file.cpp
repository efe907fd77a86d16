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
    // Beside the library or program, as in the build tree and on Windows; then in the data
    // folder of an installation, reached from the library's folder or the program's.
    const QString module = ModuleFolder();
    const QString program = QCoreApplication::applicationDirPath();
    const QString folders[] = {module, program,
                               module.isEmpty()
                                   ? QString()
                                   : QDir(module).filePath(QStringLiteral(CARDINEX_HELP_FROM_LIB)),
                               QDir(program).filePath(QStringLiteral(CARDINEX_HELP_FROM_BIN))};
    for (const char* name : kHelpFileNames) {
        for (const QString& folder : folders) {
            if (folder.isEmpty()) continue;
            const QString path = QDir::cleanPath(QDir(folder).filePath(QString::fromLatin1(name)));
            if (QFileInfo::exists(path)) return path;
        }
    }
    return {};
}

}  // namespace cardinex::gui
