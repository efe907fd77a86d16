#pragma once

#include <QString>
#include <QUrl>
#include <optional>

class QWidget;

namespace cardinex::gui {

// The windows and shell requests the conversion dialog opens besides itself: its three file
// dialogs, the folder picker, the error box and the desktop's handler for links and help.
class FormDialogs {
public:
    virtual ~FormDialogs() = default;

    // odSrcFileName: an existing law text; nothing when cancelled.
    virtual std::optional<QString> OpenSource(QWidget* owner) = 0;
    // svFB2Doc, starting at the current name: only a file in a folder that exists is taken,
    // ".fb2" is appended to a name without extension and an existing file is overwritten only
    // after the user has confirmed it.
    virtual std::optional<QString> SaveFb2(QWidget* owner, const QString& current) = 0;
    // odOpenCoverImage, starting at the current name.
    virtual std::optional<QString> OpenCover(QWidget* owner, const QString& current) = 0;
    // Lets the user pick a folder below root (the whole file system when root is empty). On
    // success folder gets the chosen path and the result is true; on cancel folder stays.
    virtual bool SelectFolder(QWidget* owner, const QString& title, const QString& root,
                              QString& folder) = 0;
    // An error box with the error icon and the application's title as caption.
    virtual void ShowError(QWidget* owner, const QString& message) = 0;
    // Hands the address to the desktop; a failure is not reported.
    virtual void OpenUrl(const QUrl& url) = 0;
};

}  // namespace cardinex::gui
