// Window classes, creation, layout, text lengths, painting, closing and the message loop.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "window_fixture.h"

namespace platform_test {
namespace {

using win32_test::widget_of;
using win32_test::window_of;

TEST_F(WindowClassTest, RegisterClassRefusesMissingEmptyAndDuplicateNames) {
    const std::string taken = register_class();  // "PlatformTest" and a number
    // This keeps the serial and flips the case of the prefix, so the name differs from taken only
    // in case and must be refused as a duplicate.
    const std::string other_case = "pLATFORMtEST" + taken.substr(std::strlen("PlatformTest"));
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {nullptr, false},
        {"", false},
        {taken.c_str(), false},
        {other_case.c_str(), false},
        {"PlatformTestFresh", true},
    };
    for (const Case& c : cases) {
        WNDCLASSEXA window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.lpszClassName = c.name;
        // Null and empty names are refused just like duplicates. The fresh name is the only one
        // that registers.
        EXPECT_EQ(RegisterClassExA(&window_class) != 0, c.accepted)
            << (c.name != nullptr ? c.name : "(null)");
    }
    // A null structure is refused as well, returning 0.
    EXPECT_EQ(RegisterClassExA(nullptr), 0);
}

TEST_F(WindowTest, NumbersInPlaceOfNamesAreRefusedWithoutBeingRead) {
    HWND main = create_main_window();
    // MAKEINTRESOURCEA turns each number into a pointer value below 0x10000. Reading such a value
    // as a string would touch an unmapped low address, so the layer has to refuse it from the
    // value alone. 0xFFFF is the top of that range.
    for (const int number : {1, 42, 0xC000, 0xFFFF}) {
        const char* name = MAKEINTRESOURCEA(number);
        WNDCLASSEXA window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.lpszClassName = name;
        EXPECT_EQ(RegisterClassExA(&window_class), 0) << number;
        EXPECT_EQ(CreateWindowExA(0, name, "x", kMainStyle, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr),
                  nullptr)
            << number;
        EXPECT_EQ(
            CreateWindowExA(0, name, "x", kChild, 0, 0, 10, 10, main, nullptr, nullptr, nullptr),
            nullptr)
            << number;
        // LoadIconA with no instance refuses the same values.
        EXPECT_EQ(LoadIconA(nullptr, name), nullptr) << number;
    }
}

TEST_F(WindowClassTest, CreateFindsClassesCaseInsensitivelyAndRefusesUnknownOnes) {
    HWND main = create_main_window();
    const std::string name = register_class();
    std::string lower = name;
    // Only A to Z are folded, by adding 32: 'P' (0x50) becomes 'p' (0x70). Every other byte is
    // left as it is.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    // Folded as ASCII whatever the locale: Turkish tables fold neither "i" nor "I".
    WNDCLASSEXA with_i{};
    with_i.cbSize = sizeof with_i;
    with_i.lpfnWndProc = DefWindowProcA;
    with_i.lpszClassName = "PlatformTestIi";
    // With both letters in one name, the upper and lower spellings below find this class only if
    // 'I' and 'i' fold to each other.
    ASSERT_NE(RegisterClassExA(&with_i), 0);
    struct Case {
        const char* class_name;
        DWORD style;
        HWND parent;
        bool created;
    };
    const Case cases[] = {
        {lower.c_str(), kMainStyle, nullptr, true},
        {"PLATFORMTESTII", kMainStyle, nullptr, true},
        {"platformtestii", kMainStyle, nullptr, true},
        {"eDiT", kChild, main, true},
        {"static", kChild, main, true},
        {"Static", kChild, main, true},
        {"BUTTON", kChild, main, true},
        {"Edit", kChild, main, true},
        {"NoSuchClass", kChild, main, false},
        {"edit", kChild, nullptr, false},  // a child without a parent
    };
    for (const Case& c : cases) {
        HWND window = CreateWindowExA(0, c.class_name, "x", c.style, 0, 0, 10, 10, c.parent,
                                      nullptr, nullptr, nullptr);
        EXPECT_EQ(window != nullptr, c.created) << c.class_name;
        // Top-level windows made here are not in the fixture's list, so the test destroys them
        // itself. Children go with main in TearDown.
        if (window != nullptr && c.parent == nullptr) {
            DestroyWindow(window);
        }
    }
}

TEST_F(WindowTest, CreateSendsCreateBeforeReturningAndChildrenMadeThenExist) {
    HWND seen_in_create = nullptr;
    HWND edit = nullptr;
    HWND button = nullptr;
    // Creating children from WM_CREATE only works if main's handle is already usable before
    // CreateWindowExA returns.
    handler_ = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CREATE) {
            return std::nullopt;
        }
        seen_in_create = window;
        edit = create_child(window, "edit", "", kChild | WS_BORDER, 10, 20, 125, 25, 2);
        button = create_child(window, "button", "Help", kChild, 165, 315, 125, 30, 10);
        return 0;
    };
    HWND main = create_main_window();

    ASSERT_FALSE(calls_.empty());
    // WM_CREATE must be the first message the procedure receives.
    EXPECT_EQ(calls_.front().message, WM_CREATE);
    EXPECT_EQ(seen_in_create, main);
    ASSERT_NE(widget_of(edit), nullptr);
    ASSERT_NE(widget_of(button), nullptr);
    // The edit's top-level widget is main's frame, and window_of maps a widget back to its handle.
    EXPECT_EQ(widget_of(edit)->window(), widget_of(main));
    EXPECT_EQ(window_of(widget_of(button)), button);
    // The controls live in the client area inside the frame, which stands for the window too.
    EXPECT_EQ(window_of(widget_of(edit)->parentWidget()), main);
    EXPECT_EQ(window_of(widget_of(main)), main);
}

TEST_F(WindowTest, CreateFailsWhenTheProcedureRefusesCreation) {
    handler_ = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            // Returning -1 from WM_CREATE refuses creation.
            return -1;
        }
        return std::nullopt;
    };
    const std::string name = register_class();
    HWND window = CreateWindowExA(0, name.c_str(), "refused", kMainStyle, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 320, 400, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(window, nullptr);
    // A refused window still gets exactly one WM_DESTROY, and its widget is gone once creation has
    // failed.
    ASSERT_EQ(calls_of(WM_DESTROY).size(), 1u);
    EXPECT_EQ(widget_of(calls_of(WM_DESTROY)[0].window), nullptr);
}

TEST_F(WindowTest, MainWindowHasTheClassicClientAreaAndFixedCaption) {
    struct Case {
        DWORD style;
        DWORD ex_style;
        QSize client;
    };
    // The outer size is 320x400 in every case. Without extended styles the client area is 314x375.
    // WS_EX_CLIENTEDGE takes 4 more from each dimension (310x371), and WS_THICKFRAME takes another
    // 2 (308x369). WS_EX_ACCEPTFILES has no effect on the size.
    const Case cases[] = {
        {kMainStyle, kMainExStyle, QSize(310, 371)},
        {kMainStyle, 0, QSize(314, 375)},
        {kMainStyle | WS_THICKFRAME, WS_EX_CLIENTEDGE, QSize(308, 369)},
    };
    for (const Case& c : cases) {
        HWND main = create_main_window(c.ex_style, c.style);
        HWND child = create_child(main, "STATIC", "", kChild, 0, 0, 1, 1, 1);
        // main's handle maps to the frame, so the client area is reached through a child's parent
        // widget.
        QWidget* client = widget_of(child)->parentWidget();
        EXPECT_EQ(client->size(), c.client) << std::hex << c.style << " " << c.ex_style;
        QWidget* frame = widget_of(main);
        EXPECT_TRUE(frame->isWindow());
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vistaro v0.1"));
        // The frame has a fixed size exactly when WS_THICKFRAME is absent. The maximise hint stays
        // off even with a thick frame, because no case sets WS_MAXIMIZEBOX.
        EXPECT_EQ(frame->minimumSize() == frame->maximumSize(), (c.style & WS_THICKFRAME) == 0);
        const Qt::WindowFlags flags = frame->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
}

TEST_F(WindowTest, ChildrenSitAtClientCoordinatesInCreationOrder) {
    struct Child {
        const char* class_name;
        const char* text;
        DWORD style;
        QRect rect;
        int id;
    };
    const Child children[] = {
        {"button", "Write to file", kChild | BS_DEFPUSHBUTTON, QRect(165, 225, 125, 30), 0},
        {"button", "unused", kChild | WS_DISABLED | BS_DEFPUSHBUTTON, QRect(165, 260, 125, 30), 9},
        {"button", "File control", kChild | BS_GROUPBOX, QRect(160, 205, 135, 90), 0},
        {"edit", "", kChild | WS_BORDER | ES_NUMBER | ES_RIGHT, QRect(10, 20, 125, 25), 2},
        {"edit", "", kChild | WS_DISABLED | WS_BORDER | ES_RIGHT, QRect(10, 320, 125, 25), 7},
        {"STATIC", "hidden", WS_CHILD, QRect(0, 0, 10, 10), 50},
    };
    HWND main = create_main_window();
    std::vector<HWND> made;
    for (const Child& c : children) {
        made.push_back(create_child(main, c.class_name, c.text, c.style, c.rect.x(), c.rect.y(),
                                    c.rect.width(), c.rect.height(), c.id));
    }
    show(main);

    QWidget* client = widget_of(made[0])->parentWidget();
    const QObjectList stacking = client->children();
    int previous_position = -1;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Child& c = children[i];
        QWidget* widget = widget_of(made[i]);
        ASSERT_NE(widget, nullptr) << c.text;
        EXPECT_EQ(widget->parentWidget(), client) << c.text;
        EXPECT_EQ(widget->geometry(), c.rect) << c.text;
        EXPECT_EQ(widget->isEnabled(), (c.style & WS_DISABLED) == 0) << c.text;
        EXPECT_EQ(widget->isVisible(), (c.style & WS_VISIBLE) != 0) << c.text;
        // None of the styles has WS_TABSTOP, so no child may take focus from Tab.
        EXPECT_EQ(widget->focusPolicy() & Qt::TabFocus, 0) << c.text;
        // QObject::children keeps insertion order, so the positions must rise with creation order.
        const int position = static_cast<int>(stacking.indexOf(widget));
        EXPECT_GT(position, previous_position) << c.text << " is stacked out of order";
        previous_position = position;
    }
}

TEST_F(WindowTest, GetWindowTextCutsToTheBufferAndTerminates) {
    HWND main = create_main_window();
    HWND edit = create_child(main, "edit", "abcdef", kChild | WS_BORDER, 10, 20, 125, 25, 2);
    HWND empty = create_child(main, "edit", "", kChild | WS_BORDER, 10, 70, 125, 25, 3);
    struct Case {
        HWND window;
        int size;
        int copied;
        const char* text;  // null: the buffer is left untouched
    };
    // A size of 0 or less copies nothing and leaves the buffer untouched. Otherwise size - 1 bytes
    // at most are copied, then a terminator: size 4 gives "abc" and a count of 3. For main, a size
    // of 8 gives the first seven bytes of its title.
    const Case cases[] = {
        {edit, -1, 0, nullptr},   {edit, 0, 0, nullptr}, {edit, 1, 0, ""},
        {edit, 4, 3, "abc"},      {edit, 6, 5, "abcde"}, {edit, 7, 6, "abcdef"},
        {edit, 300, 6, "abcdef"}, {empty, 300, 0, ""},   {main, 8, 7, "Vistaro"},
    };
    for (const Case& c : cases) {
        char buffer[301];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetWindowTextA(c.window, buffer, c.size), c.copied) << c.size;
        if (c.text == nullptr) {
            EXPECT_EQ(buffer[0], '#') << c.size;
            continue;
        }
        EXPECT_STREQ(buffer, c.text) << c.size;
        // The byte after the terminator must still be '#', so nothing was written past it.
        EXPECT_EQ(buffer[c.copied + 1], '#') << "wrote past the terminator, size " << c.size;
    }
}

TEST_F(WindowTest, ClosingFromTheCaptionDestroysThroughTheProcedureAndEndsTheLoop) {
    HWND child = nullptr;
    // The child gets a registered class so that its WM_DESTROY passes through the recording
    // procedure. The built-in edit's destruction is not recorded.
    const std::string child_class = register_class();
    handler_ = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Only main's destruction posts the quit message, with exit code 3.
        if (message == WM_DESTROY && window != child) {
            PostQuitMessage(3);
            return 0;
        }
        return std::nullopt;
    };
    HWND main = create_main_window();
    child = create_child(main, child_class.c_str(), "", kChild, 0, 0, 50, 50, 1);
    HWND edit = create_child(main, "edit", "", kChild | WS_BORDER, 10, 20, 125, 25, 2);
    show(main);
    // Clearing here drops the creation and show messages, so that only the close sequence is left.
    calls_.clear();

    QCloseEvent close;
    // A close event stands for a click on the caption's close button. It must reach the procedure
    // as WM_CLOSE, whose default handling destroys the window.
    QCoreApplication::sendEvent(widget_of(main), &close);

    MSG msg;
    // GetMessageA returns 0 only for WM_QUIT, and the exit code rides in wParam.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    std::vector<std::pair<HWND, UINT>> sequence;
    for (const Call& call : calls_) {
        if (call.message == WM_CLOSE || call.message == WM_DESTROY) {
            sequence.emplace_back(call.window, call.message);
        }
    }
    const std::vector<std::pair<HWND, UINT>> expected = {
        {main, WM_CLOSE}, {main, WM_DESTROY}, {child, WM_DESTROY}};
    EXPECT_EQ(sequence, expected);

    // Dead handles fail quietly.
    char buffer[8] = "xxxxxxx";
    for (HWND dead : {main, child, edit}) {
        EXPECT_EQ(widget_of(dead), nullptr);
        EXPECT_FALSE(DestroyWindow(dead));
        EXPECT_FALSE(SetWindowTextA(dead, "text"));
        EXPECT_EQ(GetWindowTextA(dead, buffer, sizeof buffer), 0);
        // Even on a dead handle a positive size still gets a terminator.
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(SendMessageA(dead, WM_CLOSE, 0, 0), 0);
        EXPECT_FALSE(PostMessageA(dead, WM_USER, 0, 0));
        EXPECT_FALSE(ShowWindow(dead, SW_SHOW));
    }
}

TEST_F(WindowTest, QueueDeliversPostedMessagesInOrderThenQuit) {
    HWND main = create_main_window();
    // The quit is posted first, yet it is expected last: WM_QUIT is delivered only once no posted
    // message remains.
    PostQuitMessage(5);
    PostMessageA(main, WM_USER + 1, 11, 12);
    PostMessageA(nullptr, WM_USER + 2, 21, 22);
    PostMessageA(main, WM_USER + 3, 31, 32);

    MSG msg;
    // A peek with PM_NOREMOVE shows the oldest posted message and leaves it queued.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    // A filtered removal takes WM_USER + 3 out of the middle, so the loop below sees only WM_USER
    // + 1, WM_USER + 2 and the quit.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 31u);

    const std::vector<std::pair<UINT, BOOL>> expected = {
        {WM_USER + 1, TRUE}, {WM_USER + 2, TRUE}, {WM_QUIT, FALSE}};
    for (const auto& [message, result] : expected) {
        EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), result);
        EXPECT_EQ(msg.message, message);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.wParam, 5u);
    ASSERT_EQ(calls_of(WM_USER + 1).size(), 1u);
    EXPECT_EQ(calls_of(WM_USER + 1)[0].window, main);
    EXPECT_EQ(calls_of(WM_USER + 1)[0].wparam, 11u);
    EXPECT_EQ(calls_of(WM_USER + 1)[0].lparam, 12);
    // The message posted to a null handle is a thread message. DispatchMessageA has no window to
    // deliver it to, so it is never recorded.
    EXPECT_TRUE(calls_of(WM_USER + 2).empty());
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, GetMessageWaitsInTheEventLoopForAPost) {
    HWND main = create_main_window();
    // A zero-delay timer fires only inside a running Qt event loop. GetMessageA on an empty queue
    // must therefore run that loop, or it would wait forever.
    QTimer::singleShot(0, [main] { PostMessageA(main, WM_USER + 7, 1, 2); });
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.hwnd, main);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 7));
}

TEST_F(WindowTest, PaintingAsksTheProcedureWhichValidatesThroughBeginAndEndPaint) {
    std::vector<PAINTSTRUCT> paints;
    handler_ = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) {
            return std::nullopt;
        }
        PAINTSTRUCT paint;
        EXPECT_NE(BeginPaint(window, &paint), nullptr);
        paints.push_back(paint);
        EXPECT_TRUE(EndPaint(window, &paint));
        return 0;
    };
    HWND main = create_main_window();
    show(main);
    // Drops the paints caused by showing, so that the checks cover the one UpdateWindow below.
    paints.clear();
    UpdateWindow(main);

    ASSERT_FALSE(paints.empty());
    const RECT area = paints.back().rcPaint;
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 310);
    // The painted area is the whole client area of the default styles, 310x371, the same size as
    // in the layout test.
    EXPECT_EQ(area.bottom, 371);
    EXPECT_EQ(paints.back().hdc, paints.front().hdc);
}

TEST_F(WindowTest, ShowWindowShowsMinimisesAndHides) {
    HWND main = create_main_window();
    QWidget* widget = widget_of(main);
    EXPECT_FALSE(widget->isVisible());
    // ShowWindow returns whether the window was visible before the call: false the first time,
    // then true.
    EXPECT_FALSE(ShowWindow(main, SW_SHOWDEFAULT));
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(ShowWindow(main, SW_MINIMIZE));
    EXPECT_TRUE(widget->isMinimized());
    // SW_SHOWNORMAL restores a minimised window.
    ShowWindow(main, SW_SHOWNORMAL);
    EXPECT_FALSE(widget->isMinimized());
    EXPECT_TRUE(ShowWindow(main, SW_HIDE));
    EXPECT_FALSE(widget->isVisible());
}

// A process that makes windows again and again frees what it kept of the destroyed ones; live
// windows, their children and a destroyed window whose widget is still to be deleted stay.
TEST_F(WindowTest, ForgettingDestroyedWindowsLeavesLiveOnesWhole) {
    const std::string child_class = register_class();
    HWND gone = create_main_window();
    create_child(gone, "edit", "gone", kChild, 10, 20, 125, 25, 1);
    HWND kept = create_main_window();
    HWND kept_child = create_child(kept, child_class.c_str(), "", kChild, 0, 0, 50, 50, 2);
    HWND kept_edit = create_child(kept, "edit", "", kChild, 10, 20, 125, 25, 3);
    show(kept);
    DestroyWindow(gone);
    // Runs gone's deferred delete before forgetting, so that its widget is already freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HWND pending = create_main_window();
    DestroyWindow(pending);  // its widget waits for the next deferred deletes

    // The first pass runs while pending's widget still waits for deletion, and the second runs
    // after it is gone. Both passes must leave kept, its children and their handle mapping intact.
    win32_test::forget_destroyed_windows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    win32_test::forget_destroyed_windows();

    EXPECT_TRUE(SetWindowTextA(kept_edit, "1.5"));
    EXPECT_EQ(text_of(kept_edit), "1.5");
    ASSERT_NE(widget_of(kept_child), nullptr);
    EXPECT_EQ(window_of(widget_of(kept_edit)), kept_edit);
    calls_.clear();
    EXPECT_TRUE(DestroyWindow(kept));
    // kept receives its WM_DESTROY first, then its registered child. The built-in edit goes
    // unrecorded. TearDown later calls DestroyWindow on these handles again and gets FALSE, as
    // dead handles do.
    ASSERT_EQ(calls_of(WM_DESTROY).size(), 2u);
    EXPECT_EQ(calls_of(WM_DESTROY)[0].window, kept);
    EXPECT_EQ(calls_of(WM_DESTROY)[1].window, kept_child);
}

}  // namespace
}  // namespace platform_test
