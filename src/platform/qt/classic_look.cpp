#include "platform/qt/classic_look.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <cstdint>

namespace {

// The classic system colours around the face colour.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kButtonShadow(128, 128, 128);  // also greyed text
const QColor kMidGrey(160, 160, 160);
const QColor kDarkShadow(64, 64, 64);
const QColor kSelectionBlue(10, 36, 106);
const QColor kTooltipYellow(255, 255, 225);

constexpr std::uintptr_t kColorWindow = 5;

// A class brush may name a system colour by its index plus one, so that no colour is null.
constexpr std::uintptr_t system_colour_brush(std::uintptr_t colour_index) {
    return colour_index + 1;
}

// Windows etches greyed text, a white copy one pixel down and right, on every desktop. Qt's
// Windows style stops etching when the desktop's colour scheme is dark (Qt 6.5 on), although
// the classic palette keeps the face light.
class EtchedWindowsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* return_data) const override {
        if (hint == SH_EtchDisabledText) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, return_data);
    }
};

}  // namespace

const QPalette& classic_palette() {
    static const QPalette palette = [] {
        QPalette p;
        p.setColorGroup(QPalette::All, kBlack, kFaceColor, kWhite, kButtonShadow, kMidGrey, kBlack,
                        kWhite, kWhite, kFaceColor);
        p.setColor(QPalette::Midlight, kFaceColor);
        p.setColor(QPalette::Shadow, kDarkShadow);
        p.setColor(QPalette::ButtonText, kBlack);
        p.setColor(QPalette::Highlight, kSelectionBlue);
        p.setColor(QPalette::HighlightedText, kWhite);
        p.setColor(QPalette::ToolTipBase, kTooltipYellow);
        p.setColor(QPalette::ToolTipText, kBlack);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            p.setColor(QPalette::Disabled, role, kButtonShadow);
        }
        p.setColor(QPalette::Disabled, QPalette::Base, kFaceColor);
        return p;
    }();
    return palette;
}

const QFont& classic_font() {
    static const QFont font = [] {
        QFont f(QString::fromLatin1(kClassicFontFamily));
        f.setPixelSize(kClassicFontPixels);
        f.setWeight(QFont::Normal);
        f.setStyle(QFont::StyleNormal);
        f.setResolveMask(QFont::AllPropertiesResolved);
        return f;
    }();
    return font;
}

QStyle* classic_style() {
    static QStyle* style = [] {
        QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"));
        if (windows != nullptr) {
            QStyle* etched = new EtchedWindowsStyle(windows);  // takes the Windows style
            etched->setParent(qApp);
            return etched;
        }
        return QApplication::style();
    }();
    return style;
}

void apply_classic_style(QWidget* widget) {
    widget->setStyle(classic_style());
    widget->setFont(classic_font());
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->setStyle(classic_style());
        child->setFont(classic_font());
    }
}

QColor system_brush_color(const void* brush) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    switch (value) {
        case 0:
            return {};
        case system_colour_brush(kColorWindow):
            return kWhite;
        default:  // COLOR_BTNFACE and whatever else the tool may pick
            return kFaceColor;
    }
}
