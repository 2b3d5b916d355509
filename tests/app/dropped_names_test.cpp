// Files of any name load when dropped: the path reaches the loader as the file system's bytes.
#include "app_fixture.h"

namespace {

class DroppedNamesTest : public AppTest {
  protected:
    // Drops these paths as a file manager does: a text/uri-list of file URLs, every byte
    // outside the unreserved set percent-encoded.
    void drop_as_uri_list(const std::vector<std::string>& paths) {
        QByteArray list;
        for (const std::string& path : paths) {
            list += "file://";
            list += QByteArray(path.data(), static_cast<qsizetype>(path.size()))
                        .toPercentEncoding("/", QByteArray(), '%');
            list += "\r\n";
        }
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), list);
        QWidget* target = widget(window_);
        const QPoint point = target->rect().center();
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted()) << list.toStdString();
        QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        ASSERT_TRUE(drop.isAccepted());
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        pump();
    }
};

Bytes panorama_file(const char* picture) {
    Bytes bytes = random_bytes(1200, 7);
    lay_fields(&bytes, {0.5f, 0.25f, picture, 90.0f, 1.5f});
    return bytes;
}

TEST_F(DroppedNamesTest, AFileOfAnyNameLoadsAndIsWritten) {
    const char* names[] = {
        "caf\xe9.wlp",      // Latin-1, not valid UTF-8
        "caf\xc3\xa9.wlp",  // the same name in UTF-8: a different file
        "two words.wlp",    // %20
        "no#1.wlp",         // %23
        "100%.wlp",         // %25
        "%41 %zz.wlp",      // looks encoded already
        "\xff\xfe.wlp",     // bytes no encoding would produce
    };
    for (const char* name : names) {
        const Bytes original = panorama_file(name);
        const std::string path = make_file(name, original);
        ASSERT_EQ(read_file(path), original) << name;

        drop_as_uri_list({path});
        EXPECT_TRUE(take_boxes().empty()) << name;
        EXPECT_EQ(shown_texts()[2], name);
        EXPECT_EQ(shown_texts()[3], "90.000") << name;

        type_into(g_edit_fields[kStartPositionEdit], "45");
        click(g_write_button);
        EXPECT_EQ(take_boxes(), std::vector<std::string>{"Ok: Data is written"}) << name;
        Bytes expected = original;
        // The sun fields are shown cut to whole degrees, and written as shown.
        put_single_bits(&expected, wlp::kSunPosition, 0x3EFA35DD);   // 28 degrees
        put_single_bits(&expected, wlp::kSunElevation, 0x3E7A35DD);  // 14 degrees
        put_single(&expected, wlp::kStartPosition, 45.0f);
        EXPECT_EQ(read_file(path), expected) << name;
    }
}

// A Qt file manager sends U+FFFD for a byte of a name that is not UTF-8: the one file that
// decodes alike loads and is written; when two do, nothing is guessed and no byte changes.
TEST_F(DroppedNamesTest, ANameTheSourceLostLoadsWhenOneFileMatchesIt) {
    const std::string lost = "\xEF\xBF\xBD";
    const Bytes original = panorama_file("caf\xe9.wlp");
    const std::string path = make_file("caf\xe9.wlp", original);
    const std::string dropped = path.substr(0, path.size() - 5) + lost + ".wlp";

    drop_as_uri_list({dropped});
    EXPECT_TRUE(take_boxes().empty());
    EXPECT_EQ(shown_texts()[2], "caf\xe9.wlp");
    type_into(g_edit_fields[kStartPositionEdit], "45");
    click(g_write_button);
    EXPECT_EQ(take_boxes(), std::vector<std::string>{"Ok: Data is written"});
    Bytes expected = original;
    put_single_bits(&expected, wlp::kSunPosition, 0x3EFA35DD);   // 28 degrees
    put_single_bits(&expected, wlp::kSunElevation, 0x3E7A35DD);  // 14 degrees
    put_single(&expected, wlp::kStartPosition, 45.0f);
    EXPECT_EQ(read_file(path), expected);

    const Bytes twin = panorama_file("caf\xe8.wlp");
    const std::string twin_path = make_file("caf\xe8.wlp", twin);
    drop_as_uri_list({dropped});
    const std::vector<std::string> boxes = take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("File open error"), std::string::npos) << boxes[0];
    EXPECT_EQ(read_file(path), expected);
    EXPECT_EQ(read_file(twin_path), twin);
}

}  // namespace
