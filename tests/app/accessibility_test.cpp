// The real main window as a screen reader reads it.
#include <QAccessible>

#include "app_fixture.h"

namespace {

using AccessibilityTest = AppTest;

void collect(QAccessibleInterface* node, QAccessible::Role role, std::vector<QString>* names) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child->role() == role) {
            names->push_back(child->text(QAccessible::Name));
        }
        collect(child, role, names);
    }
}

// Reads the window's accessible tree: its own role and name, its edits and its buttons.
void expect_tree_of_main_window(QWidget* main) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Vistaro v0.1"));

    std::vector<QString> edits;
    collect(window, QAccessible::EditableText, &edits);
    const std::vector<QString> frames = {
        QStringLiteral("Sun position"),  QStringLiteral("Sun elevation"),
        QStringLiteral("Panorama file"), QStringLiteral("Startpos at feet"),
        QStringLiteral("Sizing factor"), QStringLiteral("unused"),
        QStringLiteral("unused")};
    EXPECT_EQ(edits, frames);

    std::vector<QString> buttons;
    collect(window, QAccessible::PushButton, &buttons);
    EXPECT_EQ(buttons, (std::vector<QString>{QStringLiteral("Write to file"),
                                             QStringLiteral("unused"), QStringLiteral("Help")}));
}

TEST_F(AccessibilityTest, WindowByTitleEditsByTheirFramesButtonsByText) {
    expect_tree_of_main_window(widget(window_));
}

// A screen reader that runs before the tool starts makes Qt ask for interfaces while the
// widgets are still being built.
class ScreenReaderFirstTest : public AppTest {
  protected:
    void SetUp() override {
        QAccessible::setActive(true);
        AppTest::SetUp();
    }

    void TearDown() override {
        AppTest::TearDown();
        QAccessible::setActive(false);
    }
};

TEST_F(ScreenReaderFirstTest, WindowByTitleEditsByTheirFramesButtonsByText) {
    expect_tree_of_main_window(widget(window_));
}

}  // namespace
