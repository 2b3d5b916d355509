// File drops: real drag-and-drop events on the window, and the drop handle queries.
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <cstring>

#include "platform/posix/lossy_file_names.h"
#include "support/fixture_files.h"
#include "window_fixture.h"

namespace platform_test {
namespace {

using win32_test::widget_of;

// Files made for the test; the last lies deep enough for a path over 300 bytes.
class DroppedFiles {
  public:
    // Makes three one-byte files in a temporary directory that is removed with this object. The
    // second name has a space and a non-ASCII letter. The third lies under three nested
    // 100-character folders, so its path passes 300 bytes.
    DroppedFiles() {
        QDir dir(root_.path());
        const QString deep = QString(100, QLatin1Char('d')) + QLatin1Char('/') +
                             QString(100, QLatin1Char('e')) + QLatin1Char('/') +
                             QString(100, QLatin1Char('f'));
        dir.mkpath(deep);
        for (const QString& name : {QStringLiteral("scene.wlp"), QStringLiteral("with space é.wlp"),
                                    deep + QStringLiteral("/far.wlp")}) {
            QFile file(dir.filePath(name));
            // Success needs both the open and a write of exactly one byte. A failure is reported,
            // but the path is still recorded.
            const bool made = file.open(QIODevice::WriteOnly) && file.write("x") == 1;
            EXPECT_TRUE(made) << name.toStdString();
            paths_.push_back(dir.filePath(name));
        }
    }

    // One file URL per made file, in creation order.
    QList<QUrl> urls() const {
        QList<QUrl> result;
        for (const QString& path : paths_) {
            result.push_back(QUrl::fromLocalFile(path));
        }
        return result;
    }

    // QFile::encodeName gives each path as the bytes the file system uses, which is what the drop
    // handle must hand back.
    std::vector<std::string> native_paths() const {
        std::vector<std::string> result;
        for (const QString& path : paths_) {
            result.push_back(QFile::encodeName(path).toStdString());
        }
        return result;
    }

  private:
    QTemporaryDir root_;
    QStringList paths_;
};

// What the target did with the synthetic enter and drop events.
struct DropResult {
    bool enter_accepted;
    bool drop_accepted;
    // The action after the target handled the drop; it is compared against the move that the drop
    // requested.
    Qt::DropAction action;
};

// Sends an enter event and then a drop event at the target's centre, both offering copy, move and
// link. The drop asks for a move, so the test can check that the target changes it to a copy.
DropResult drag_and_drop(QWidget* target, const QMimeData& data) {
    const QPoint point = target->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(target, &drop);
    return DropResult{enter.isAccepted(), drop.isAccepted(), drop.dropAction()};
}

DropResult drag_and_drop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    return drag_and_drop(target, data);
}

// A drag whose text/uri-list holds exactly these bytes, as a file manager sends them.
DropResult drag_uri_list(QWidget* target, const QByteArray& list) {
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), list);
    return drag_and_drop(target, data);
}

// Keeps only the WM_DROPFILES messages from a drained queue.
std::vector<MSG> drop_messages(const std::vector<MSG>& messages) {
    std::vector<MSG> drops;
    for (const MSG& msg : messages) {
        if (msg.message == WM_DROPFILES) {
            drops.push_back(msg);
        }
    }
    return drops;
}

// Index 0xFFFFFFFF asks for the count, and a null buffer asks for a length without the terminator.
// The buffer is pre-filled with '#' and sized one byte larger, so a '\0' at path[length] proves
// the call wrote the terminator itself. An index equal to the count must give 0.
std::vector<std::string> paths_in(HDROP drop) {
    std::vector<std::string> paths;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::string path(length + 1, '#');
        EXPECT_EQ(DragQueryFileA(drop, i, path.data(), length + 1), length);
        EXPECT_EQ(path[length], '\0');
        path.resize(length);
        paths.push_back(path);
    }
    EXPECT_EQ(DragQueryFileA(drop, count, nullptr, 0), 0u);
    return paths;
}

TEST_F(FileDropTest, DroppedLocalFilesArriveAsDropFilesWithTheirNativePaths) {
    DroppedFiles files;
    HWND main = create_main_window();
    HWND edit = create_child(main, "edit", "", kChild | WS_BORDER | ES_RIGHT, 10, 20, 125, 25, 2);
    show(main);
    // The deep file's native path must pass 300 bytes, so long paths are exercised.
    ASSERT_GT(files.native_paths().back().size(), 300u);

    // Over a field, the drop still goes to the window, as the field takes no files.
    for (QWidget* target : {widget_of(main), widget_of(edit)}) {
        QList<QUrl> urls = files.urls();
        // A remote URL is placed between the local files; it must be dropped while the local paths
        // keep their order.
        urls.insert(1, QUrl(QStringLiteral("https://example.org/remote.wlp")));
        const DropResult result = drag_and_drop(target, urls);
        EXPECT_TRUE(result.enter_accepted);
        EXPECT_TRUE(result.drop_accepted);
        EXPECT_EQ(result.action, Qt::CopyAction) << "a move would let the source delete files";

        const std::vector<MSG> drops = drop_messages(take_queued());
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].hwnd, main);
        EXPECT_EQ(drops[0].lParam, 0);
        // The drop handle comes in wParam and is released here with DragFinish.
        HDROP drop = reinterpret_cast<HDROP>(drops[0].wParam);
        EXPECT_EQ(paths_in(drop), files.native_paths());
        DragFinish(drop);
        // After release, the handle reports no files.
        EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 0u);
    }
    // The edit's text is still empty, so neither drop put a path into it.
    EXPECT_EQ(GetWindowTextA(edit, nullptr, 0), 0);
    char buffer[8];
    EXPECT_EQ(GetWindowTextA(edit, buffer, sizeof buffer), 0);
}

// The URL's percent-encoding is undone byte by byte, so a name that is not UTF-8 (Latin-1
// here) comes back as the bytes the file system holds.
TEST_F(FileDropTest, UriListDropsGiveThePathBytesExactly) {
    struct Case {
        const char* name;
        QByteArray list;
        std::vector<std::string> paths;
    };
    // Escapes decode to single bytes, and "%2541" decodes only once, to "%41". A '%' without two
    // hex digits after it is kept. A query or fragment is cut off. Lines that are comments, blank,
    // from another host or not file URLs are skipped, and the remaining paths keep their order.
    const Case cases[] = {
        {"latin-1 name", "file:///tmp/caf%E9.wlp\r\n", {"/tmp/caf\xe9.wlp"}},
        {"utf-8 name", "file:///tmp/caf%C3%A9.wlp\r\n", {"/tmp/caf\xc3\xa9.wlp"}},
        {"space, hash and percent",
         "file:///tmp/two%20words%23%25.wlp\r\n",
         {"/tmp/two words#%.wlp"}},
        {"an encoded percent is not decoded twice", "file:///tmp/%2541.wlp\r\n", {"/tmp/%41.wlp"}},
        {"a percent without two hex digits stands for itself",
         "file:///tmp/100%.wlp\r\nfile:///tmp/%zz%4.wlp",
         {"/tmp/100%.wlp", "/tmp/%zz%4.wlp"}},
        {"lowercase hex", "file:///tmp/%e9%c3%a9", {"/tmp/\xe9\xc3\xa9"}},
        {"localhost, no authority, scheme in capitals",
         "file://localhost/tmp/a.wlp\r\nfile:/tmp/b.wlp\r\nFILE://LOCALHOST/tmp/c.wlp\r\n",
         {"/tmp/a.wlp", "/tmp/b.wlp", "/tmp/c.wlp"}},
        {"comments, blank lines, LF ends and foreign URLs skipped",
         "# dragged from a file manager\r\n\r\nfile://server/share/x.wlp\n"
         "https://example.org/y.wlp\nfile:///tmp/kept.wlp\n  \n",
         {"/tmp/kept.wlp"}},
        {"query and fragment are not part of the path",
         "file:///tmp/q.wlp?v=1#top\r\n",
         {"/tmp/q.wlp"}},
        {"several files, in order, the last line unterminated",
         "file:///tmp/1.wlp\r\nfile:///tmp/2%0A.wlp\r\nfile:///tmp/3.wlp",
         {"/tmp/1.wlp", "/tmp/2\n.wlp", "/tmp/3.wlp"}},
    };
    HWND main = create_main_window();
    show(main);
    for (const Case& c : cases) {
        const DropResult result = drag_uri_list(widget_of(main), c.list);
        EXPECT_TRUE(result.enter_accepted) << c.name;
        EXPECT_TRUE(result.drop_accepted) << c.name;
        EXPECT_EQ(result.action, Qt::CopyAction) << c.name;
        const std::vector<MSG> drops = drop_messages(take_queued());
        ASSERT_EQ(drops.size(), 1u) << c.name;
        HDROP drop = reinterpret_cast<HDROP>(drops[0].wParam);
        EXPECT_EQ(paths_in(drop), c.paths) << c.name;
        // Releases each handle before the next case queues another.
        DragFinish(drop);
    }

    // Nothing here is a file on this machine that a path could name.
    for (const char* list :
         {"file://server/tmp/a.wlp\r\n", "file:///tmp/nul%00.wlp\r\n", "file:relative.wlp\r\n",
          "file://\r\n", "# file:///tmp/a.wlp\r\n", "/tmp/plain-path.wlp\r\n", ""}) {
        // An empty list is included; here the enter itself is refused, so no message is posted.
        const DropResult result = drag_uri_list(widget_of(main), QByteArray(list));
        EXPECT_FALSE(result.enter_accepted) << list;
        EXPECT_FALSE(result.drop_accepted) << list;
        EXPECT_TRUE(drop_messages(take_queued()).empty()) << list;
    }
}

// The two ways sources replace what is not UTF-8; per sequence as Unicode recommends.
TEST(LossyFileNames, DecodeWithOneReplacementPerByteOrPerBrokenSequence) {
    // U+FFFD encoded in UTF-8.
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        std::string per_byte;
        std::string per_sequence;
    };
    // Per byte, each byte that cannot be decoded gets its own replacement. Per sequence, a valid
    // prefix cut short gets one. For example, "a\xE2\x82z" starts a three-byte sequence that 'z'
    // cuts off: two replacements per byte, one per sequence. Overlong forms, surrogates and values
    // past U+10FFFF get one per byte in both modes.
    const Case cases[] = {
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"caf\xE9", "caf" + r, "caf" + r},
        {"a\xE2\x82z", "a" + r + r + "z", "a" + r + "z"},
        {"\xF0\x9F\x98", r + r + r, r},
        {"\xE1\x80\xE2", r + r + r, r + r},
        {"\xC0\x80", r + r, r + r},                          // overlong
        {"\xE0\x80\xAF", r + r + r, r + r + r},              // overlong
        {"\xED\xA0\x80", r + r + r, r + r + r},              // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r, r + r + r + r},  // beyond U+10FFFF
        {"\xFF\xFE", r + r, r + r},
        {r, r, r},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_with_replacements(c.bytes, false), c.per_byte) << c.bytes;
        EXPECT_EQ(utf8_with_replacements(c.bytes, true), c.per_sequence) << c.bytes;
    }
}

// A source that decoded a name as UTF-8 sends U+FFFD for what it could not decode, per byte or
// per broken sequence. The one file of that folder whose name decodes alike is the one meant;
// anything less certain stays as dropped, so opening it fails.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

TEST_F(FileDropTest, LossyDroppedNamesResolveToTheOneFileThatDecodesAlike) {
    const std::string lost = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        const char* name;
        std::vector<std::string> files;  // names in the drop's folder; a trailing '/' a folder
        std::string dropped;             // under the folder
        std::string opened;              // under the folder
    };
    // In the last case, 86 replacements of three bytes plus ".wlp" make 262 bytes, while the real
    // name has 86 + 4 = 90 bytes.
    const Case cases[] = {
        {"one Latin-1 match", {"caf\xE9.wlp", "cafe.wlp"}, "caf" + lost + ".wlp", "caf\xE9.wlp"},
        {"no match", {"other.wlp"}, "caf" + lost + ".wlp", "caf" + lost + ".wlp"},
        {"two that decode alike are refused",
         {"caf\xE9.wlp", "caf\xE8.wlp"},
         "caf" + lost + ".wlp",
         "caf" + lost + ".wlp"},
        {"the folder must exist",
         {"caf\xE9.wlp"},
         "gone/caf" + lost + ".wlp",
         "gone/caf" + lost + ".wlp"},
        {"a broken sequence as one replacement",
         {"a\xE2\x82z.wlp"},
         "a" + lost + "z.wlp",
         "a\xE2\x82z.wlp"},
        {"a broken sequence as one replacement per byte",
         {"a\xE2\x82z.wlp"},
         "a" + lost + lost + "z.wlp",
         "a\xE2\x82z.wlp"},
        {"per byte, two names match: refused",
         {"a\xE2\x82z.wlp", "a\xE9\xE9z.wlp"},
         "a" + lost + lost + "z.wlp",
         "a" + lost + lost + "z.wlp"},
        {"per sequence, only one of them matches",
         {"a\xE2\x82z.wlp", "a\xE9\xE9z.wlp"},
         "a" + lost + "z.wlp",
         "a\xE2\x82z.wlp"},
        {"a valid UTF-8 name is never resolved",
         {"caf\xE9.wlp"},
         "caf\xC3\xA9.wlp",
         "caf\xC3\xA9.wlp"},
        {"a name that exists as dropped is taken as it is",
         {"caf" + lost + ".wlp", "caf\xE9.wlp"},
         "caf" + lost + ".wlp",
         "caf" + lost + ".wlp"},
        {"only the last name is resolved",
         {"d\xE9/", "d\xE9/x.wlp"},
         "d" + lost + "/x.wlp",
         "d" + lost + "/x.wlp"},
        {"in the folder dropped, not in another",
         {"sub/", "sub/caf\xE9.wlp"},
         "caf" + lost + ".wlp",
         "caf" + lost + ".wlp"},
        // Three bytes for each lost one: the name as dropped is too long for the system.
        {"a dropped name too long to look up as it is",
         {std::string(86, '\xE9') + ".wlp"},
         repeated(lost, 86) + ".wlp",
         std::string(86, '\xE9') + ".wlp"},
    };
    HWND main = create_main_window();
    show(main);
    for (const Case& c : cases) {
        // A fresh folder for each case, so files from one case cannot match in another.
        FixtureFolder folder;
        ASSERT_TRUE(folder.exists());
        for (const std::string& file : c.files) {
            // A trailing '/' marks a folder to create; every other name becomes a three-byte file.
            if (file.back() == '/') {
                std::filesystem::create_directory(folder.path() / file);
            } else {
                folder.make_file(file, {1, 2, 3});
            }
        }
        const std::string root = folder.path().string() + "/";
        const QByteArray dropped = QByteArray::fromStdString(root + c.dropped);
        // toPercentEncoding leaves '/' and unreserved bytes as they are and escapes the rest,
        // including the bytes of U+FFFD and any Latin-1 byte, so they reach the drop decoder as
        // escapes.
        const DropResult result =
            drag_uri_list(widget_of(main), "file://" + dropped.toPercentEncoding("/") + "\r\n");
        EXPECT_TRUE(result.drop_accepted) << c.name;
        const std::vector<MSG> drops = drop_messages(take_queued());
        ASSERT_EQ(drops.size(), 1u) << c.name;
        HDROP drop = reinterpret_cast<HDROP>(drops[0].wParam);
        // Exactly one path is expected: the folder root joined with the resolved or unchanged
        // name.
        EXPECT_EQ(paths_in(drop), std::vector<std::string>{root + c.opened}) << c.name;
        DragFinish(drop);
    }
}

TEST_F(FileDropTest, DragsWithoutLocalFilesOrOnWindowsThatTakeNoneAreRefused) {
    DroppedFiles files;
    struct Case {
        const char* name;
        DWORD ex_style;
        QList<QUrl> urls;
    };
    // The third case drops real local files, so only the window's missing WS_EX_ACCEPTFILES can
    // make it refuse them.
    const Case cases[] = {
        {"remote only", kMainExStyle, {QUrl(QStringLiteral("https://example.org/a.wlp"))}},
        {"no urls", kMainExStyle, {}},
        {"window without WS_EX_ACCEPTFILES", WS_EX_CLIENTEDGE, files.urls()},
    };
    for (const Case& c : cases) {
        HWND main = create_main_window(c.ex_style);
        show(main);
        const DropResult result = drag_and_drop(widget_of(main), c.urls);
        EXPECT_FALSE(result.enter_accepted) << c.name;
        EXPECT_FALSE(result.drop_accepted) << c.name;
        EXPECT_TRUE(drop_messages(take_queued()).empty()) << c.name;
    }
}

TEST_F(FileDropTest, DragQueryFileCutsToTheBufferAndTerminates) {
    // A slash plus 399 bytes, 400 in all.
    const std::string long_path = "/" + std::string(399, 'p');
    // Builds a drop handle straight from the given paths, without a drag.
    HDROP drop = win32_test::make_drop_handle({"/tmp/abcdef", long_path});
    struct Case {
        UINT index;
        UINT size;
        bool buffer;
        UINT result;
        std::string text;  // empty with result 0 and size 0: buffer untouched
    };
    // "/tmp/abcdef" is 11 bytes. With a buffer of size n, at most n - 1 bytes are copied and then
    // terminated: size 5 gives "/tmp" and returns 4, size 12 fits all 11. Size 1 writes only the
    // terminator. Size 0 or an index past the end writes nothing and returns 0. A null buffer
    // returns the full length.
    const Case cases[] = {
        {0xFFFFFFFF, 0, false, 2, ""},
        {0, 0, false, 11, ""},
        {1, 0, false, 400, ""},
        {2, 0, false, 0, ""},
        {2, 250, true, 0, "#"},
        {0, 0, true, 0, "#"},
        {0, 1, true, 0, ""},
        {0, 5, true, 4, "/tmp"},
        {0, 11, true, 10, "/tmp/abcde"},
        {0, 12, true, 11, "/tmp/abcdef"},
        {0, 250, true, 11, "/tmp/abcdef"},
        {1, 250, true, 249, long_path.substr(0, 249)},
        {1, 401, true, 400, long_path},
    };
    for (const Case& c : cases) {
        // 512 '#' bytes, larger than any path here, so a write past the terminator shows up.
        std::string buffer(512, '#');
        const UINT result =
            DragQueryFileA(drop, c.index, c.buffer ? buffer.data() : nullptr, c.size);
        EXPECT_EQ(result, c.result) << c.index << " " << c.size;
        if (!c.buffer) {
            continue;
        }
        if (c.text == "#") {
            EXPECT_EQ(buffer[0], '#') << c.index << " " << c.size;
            continue;
        }
        EXPECT_EQ(std::string(buffer.c_str()), c.text) << c.index << " " << c.size;
        // The byte after the terminator must still be '#'.
        EXPECT_EQ(buffer[c.text.size() + 1], '#') << "wrote past the terminator";
    }
    DragFinish(drop);
    DragFinish(drop);  // a second release is refused, not a double free
    // A released handle, and likewise a null one, answers every query with 0.
    EXPECT_EQ(DragQueryFileA(drop, 0, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFileA(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
}

}  // namespace
}  // namespace platform_test
