// What a screen reader hears of windows and controls, through Qt's accessibility interfaces.
#include <QAccessible>

#include "window_fixture.h"

namespace platform_test {
namespace {

QAccessibleInterface* accessible(HWND window) {
    return QAccessible::queryAccessibleInterface(win32_test::widget_of(window));
}

std::string name_of(HWND window) {
    QAccessibleInterface* found = accessible(window);
    return found != nullptr ? found->text(QAccessible::Name).toStdString() : "(none)";
}

TEST_F(WindowTest, WindowsAreNamedByTitleButtonsByTextGroupBoxesByCaption) {
    HWND main = create_main_window();
    struct Case {
        HWND window;
        QAccessible::Role role;
        QString name;
    };
    const Case cases[] = {
        {main, QAccessible::Window, QStringLiteral("Vistaro v0.1")},
        {create_child(main, "button", "Write to file", kChild | BS_DEFPUSHBUTTON, 165, 225, 125, 30,
                      0),
         QAccessible::PushButton, QStringLiteral("Write to file")},
        {create_child(main, "button", "unused", kChild | WS_DISABLED | BS_DEFPUSHBUTTON, 165, 260,
                      125, 30, 9),
         QAccessible::PushButton, QStringLiteral("unused")},
        {create_child(main, "button", "File control", kChild | BS_GROUPBOX, 160, 205, 135, 90, 0),
         QAccessible::Grouping, QStringLiteral("File control")},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* found = accessible(c.window);
        ASSERT_NE(found, nullptr) << c.name.toStdString();
        EXPECT_EQ(found->role(), c.role) << c.name.toStdString();
        EXPECT_EQ(found->text(QAccessible::Name), c.name);
    }
    SetWindowTextA(main, "Renamed");
    EXPECT_EQ(name_of(main), "Renamed");
}

TEST_F(EditTest, EditsAreNamedByTheGroupBoxAroundThemWhateverTheOrder) {
    HWND main = create_main_window();
    const DWORD box = kChild | BS_GROUPBOX;
    const DWORD edit = kChild | WS_BORDER | ES_RIGHT;
    // A box made before its edit, as the tool makes them.
    create_child(main, "button", "Sun position", box, 5, 5, 135, 45, 0);
    HWND first = create_child(main, "edit", "", edit, 10, 20, 125, 25, 2);
    // Half outside any box, and a box that holds no edit.
    HWND loose = create_child(main, "edit", "", edit, 10, 130, 125, 25, 5);
    create_child(main, "button", "Panorama file", box, 5, 105, 135, 45, 0);
    // Edits made before their boxes, with no edit made after those boxes.
    HWND second = create_child(main, "edit", "", edit, 10, 70, 125, 25, 3);
    HWND nested = create_child(main, "edit", "", edit, 160, 20, 125, 25, 4);
    HWND second_box = create_child(main, "button", "Sun elevation", box, 5, 55, 135, 45, 0);
    // Inside two boxes: the smaller one names it, made before or after the larger.
    create_child(main, "button", "Inner", box, 155, 5, 140, 45, 0);
    create_child(main, "button", "Outer", box, 150, 0, 160, 120, 0);

    EXPECT_EQ(name_of(first), "Sun position");
    EXPECT_EQ(name_of(second), "Sun elevation");
    EXPECT_EQ(name_of(nested), "Inner");
    EXPECT_EQ(name_of(loose), "");
    EXPECT_EQ(accessible(first)->role(), QAccessible::EditableText);

    // A box's new caption names its edit at once, also once the edit's interface exists.
    SetWindowTextA(second_box, "Sun height");
    EXPECT_EQ(name_of(second), "Sun height");
    EXPECT_EQ(name_of(second_box), "Sun height");
}

}  // namespace
}  // namespace platform_test
