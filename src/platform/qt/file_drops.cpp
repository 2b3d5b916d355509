#include "platform/qt/file_drops.h"

#include <QByteArray>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "platform/qt/ascii_case.h"
#include "platform/posix/lossy_file_names.h"
#include "platform/qt/test_seams.h"
#include "platform/qt/text_out.h"
#include "platform/qt/window_records.h"

struct HDROP__ {
    std::vector<std::string> paths;
};

namespace {

constexpr char kUriListFormat[] = "text/uri-list";
// The index that asks DragQueryFileA for the number of files rather than for one.
constexpr UINT kFileCountQuery = 0xFFFFFFFF;

// Handles are looked up before use, so a finished or foreign handle is refused, not read.
std::unordered_set<HDROP>& live_drops() {
    static std::unordered_set<HDROP> drops;
    return drops;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Percent-decodes to bytes; a '%' not followed by two hex digits stands for itself.
std::string percent_decoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            bytes.push_back(
                static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return bytes;
}

// The path bytes of a file URL on this machine (no host, or localhost); empty for any other
// URL, and for a path that no file system could hold (not absolute, or with a NUL).
std::string local_path_of(std::string_view uri) {
    constexpr std::string_view kScheme = "file:";
    if (uri.size() < kScheme.size() ||
        !equals_ignoring_ascii_case(uri.substr(0, kScheme.size()), kScheme)) {
        return {};
    }
    std::string_view rest = uri.substr(kScheme.size());
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t host_end = std::min(rest.find('/'), rest.size());
        const std::string_view host = rest.substr(0, host_end);
        if (!host.empty() && !equals_ignoring_ascii_case(host, "localhost")) {
            return {};
        }
        rest.remove_prefix(host_end);
    }
    // A '?' or '#' in a file name arrives encoded; a bare one starts the query or fragment.
    rest = rest.substr(0, std::min(rest.find_first_of("?#"), rest.size()));
    std::string path = percent_decoded(rest);
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) {
        return {};
    }
    return path;
}

// The local file paths named in a text/uri-list, in order: one URI a line, lines starting
// with '#' are comments, URIs of other hosts and schemes are skipped.
std::vector<std::string> local_paths_in_uri_list(const QByteArray& list) {
    std::vector<std::string> paths;
    const std::string_view text(list.constData(), static_cast<std::size_t>(list.size()));
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::string path = local_path_of(line);
        if (!path.empty()) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

// The exact path bytes of the local files dragged, taken from the URL bytes and never through
// a QString, which would change a name that is not valid UTF-8.
std::vector<std::string> local_file_paths(const QMimeData* data) {
    if (data == nullptr) {
        return {};
    }
    QByteArray list = data->data(QString::fromLatin1(kUriListFormat));
    if (list.isEmpty() && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            list += url.toEncoded() + "\r\n";
        }
    }
    return local_paths_in_uri_list(list);
}

// A copy, never a move: a file manager would delete what it moved.
void accept_as_copy(QDropEvent* event) {
    if ((event->possibleActions() & Qt::CopyAction) != 0) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

// Sits on a top-level window's frame and turns drops of local files into WM_DROPFILES.
class DropTarget : public QObject {
  public:
    DropTarget(HWND window, QWidget* frame) : QObject(frame), window_(window) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDropEvent*>(event);
                // The data is read once per drag: on X11 each read asks the source again.
                if (event->type() == QEvent::DragEnter) {
                    takes_drag_ = !local_file_paths(drag->mimeData()).empty();
                }
                if (takes_drag_ && live_window(window_) != nullptr) {
                    accept_as_copy(drag);
                } else {
                    drag->ignore();
                }
                return true;
            }
            case QEvent::Drop:
                drop(static_cast<QDropEvent*>(event));
                return true;
            default:
                return false;
        }
    }

  private:
    void drop(QDropEvent* event) {
        std::vector<std::string> paths = local_file_paths(event->mimeData());
        if (paths.empty() || live_window(window_) == nullptr) {
            event->ignore();
            return;
        }
        accept_as_copy(event);
        HDROP drop = make_drop(std::move(paths));
        if (!PostMessageA(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
            DragFinish(drop);
        }
    }

    HWND window_;
    bool takes_drag_ = false;
};

}  // namespace

void accept_file_drops(QWidget* frame, HWND window) {
    frame->setAcceptDrops(true);
    frame->installEventFilter(new DropTarget(window, frame));
}

HDROP make_drop(std::vector<std::string> paths) {
    // Resolved here, so that every query of the handle, the lengths too, gives the real bytes.
    for (std::string& path : paths) {
        path = resolve_lossy_path(path);
    }
    HDROP drop = new HDROP__{std::move(paths)};
    live_drops().insert(drop);
    return drop;
}

void free_all_drops() {
    for (HDROP drop : live_drops()) {
        delete drop;
    }
    live_drops().clear();
}

// Index 0xFFFFFFFF gives the number of files; a null buffer the length of the path at index;
// otherwise copies at most buffer_size - 1 bytes of it and a NUL. 0 for a finished handle.
UINT WINAPI DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT buffer_size) {
    if (live_drops().count(drop) == 0) {
        return 0;
    }
    if (index == kFileCountQuery) {
        return static_cast<UINT>(drop->paths.size());
    }
    if (index >= drop->paths.size()) {
        return 0;
    }
    const std::string& path = drop->paths[index];
    if (buffer == nullptr) {
        return static_cast<UINT>(path.size());
    }
    return static_cast<UINT>(copy_text_out(path, buffer, buffer_size));
}

// Frees the drop; a handle already finished, or not ours, is ignored.
void WINAPI DragFinish(HDROP drop) {
    if (live_drops().erase(drop) != 0) {
        delete drop;
    }
}

HDROP win32_test::make_drop_handle(const std::vector<std::string>& paths) {
    return make_drop(paths);
}
