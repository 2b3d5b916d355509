#include "platform/qt/static_control.h"

#include "platform/qt/resources.h"
#include "platform/qt/windows_1252.h"

namespace {

constexpr DWORD kStaticTypeMask = 0x1F;

}  // namespace

QLabel* make_static_control(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void show_static_text(QLabel& label, DWORD style, const std::string& text) {
    if ((style & kStaticTypeMask) != SS_BITMAP) {
        label.setText(from_windows_1252(text));
        return;
    }
    QPixmap picture = load_bitmap_resource(text.c_str());
    label.setPixmap(picture);
    if (!picture.isNull()) {
        label.resize(picture.size());
    }
}
