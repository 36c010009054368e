#include "tamrixlibwx/icons.h"

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/messagedialog.h"

#include <wx/graphics.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>
#include <numbers>

namespace Tamrix::Wx {

namespace {

/// Every icon is designed on a square of this side.
constexpr int GRID = 32;
constexpr int PRODUCT_ICON_PIXELS = 64;
constexpr int EYE_DROPPER_PIXELS = 20;

constexpr RgbBytes MESSAGE_DISC = {0, 114, 188};
constexpr RgbBytes PRODUCT_DISC = {24, 140, 130};
constexpr RgbBytes WARNING_AMBER = {240, 180, 40};
constexpr RgbBytes PIPETTE_INK = {220, 220, 220};
constexpr RgbBytes PIPETTE_GLASS = {68, 68, 68};
constexpr RgbBytes INVERTED_PIPETTE_INK = {35, 35, 35};
constexpr RgbBytes INVERTED_GROUND = {187, 187, 187};

wxBitmap drawIcon(const int pixels, void (*draw)(wxGraphicsContext&)) {
    wxImage image(pixels, pixels);
    image.SetAlpha();
    std::fill_n(image.GetAlpha(), pixels * pixels, wxIMAGE_ALPHA_TRANSPARENT);
    // The picture reaches the image when the context ends.
    if (const std::unique_ptr<wxGraphicsContext> context{wxGraphicsContext::Create(image)}) {
        context->Scale(double(pixels) / GRID, double(pixels) / GRID);
        draw(*context);
    }
    return image;
}

/// Leaves the pen for the sign that goes on the disc.
void drawDisc(wxGraphicsContext& context, const wxColour& color = toWx(MESSAGE_DISC)) {
    context.SetBrush(color);
    context.DrawEllipse(1, 1, GRID - 2, GRID - 2);
    context.SetPen(wxPen(*wxWHITE, 4));
}

void drawDot(wxGraphicsContext& context, const double y) {
    context.StrokeLine(GRID / 2, y, GRID / 2, y + 0.1);
}

void drawError(wxGraphicsContext& context) {
    drawDisc(context);
    context.StrokeLine(10, 10, 22, 22);
    context.StrokeLine(22, 10, 10, 22);
}

void drawWarning(wxGraphicsContext& context) {
    const wxColour amber = toWx(WARNING_AMBER);
    const wxPoint2DDouble corners[] = {{16, 3}, {30, 28}, {2, 28}, {16, 3}};
    context.SetBrush(amber);
    context.SetPen(wxPen(amber, 3));
    context.DrawLines(std::size(corners), corners);
    context.SetPen(wxPen(*wxBLACK, 4));
    context.StrokeLine(16, 12, 16, 19);
    drawDot(context, 25);
}

void drawInformation(wxGraphicsContext& context) {
    drawDisc(context);
    drawDot(context, 9);
    context.StrokeLine(16, 15, 16, 24);
}

void drawQuestion(wxGraphicsContext& context) {
    drawDisc(context);
    wxGraphicsPath hook = context.CreatePath();
    hook.AddArc(16, 12, 4.5, std::numbers::pi, std::numbers::pi / 3, true);
    hook.AddQuadCurveToPoint(16, 17, 16, 19);
    context.StrokePath(hook);
    drawDot(context, 25);
}

void drawProduct(wxGraphicsContext& context) {
    drawDisc(context, toWx(PRODUCT_DISC));
    context.StrokeLine(9, 10, 23, 10);
    context.StrokeLine(16, 10, 16, 24);
}

void drawPipette(wxGraphicsContext& context, const wxColour& ink, const wxColour& glass) {
    const auto stroke = [&](const wxColour& color, const int width, const double from, const double to) {
        context.SetPen(wxPen(color, width));
        context.StrokeLine(from, GRID - from, to, GRID - to);
    };
    stroke(ink, 3, 4, 8);
    stroke(ink, 7, 9, 18);
    stroke(glass, 3, 9, 18);
    stroke(ink, 9, 22, 25);
    context.SetPen(wxPen(ink, 3));
    context.StrokeLine(14, 8, 24, 18);
}

void drawEyeDropper(wxGraphicsContext& context) {
    drawPipette(context, toWx(PIPETTE_INK), toWx(PIPETTE_GLASS));
}

void drawInvertedEyeDropper(wxGraphicsContext& context) {
    const wxColour ground = toWx(INVERTED_GROUND);
    context.SetBrush(ground);
    context.DrawRectangle(0, 0, GRID, GRID);
    drawPipette(context, toWx(INVERTED_PIPETTE_INK), ground);
}

} // namespace

void setIcon(wxTopLevelWindow* window, const wxBitmap& bitmap) {
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    window->SetIcon(icon);
}

void setTamrixIcon(wxTopLevelWindow* window) {
    setIcon(window, drawIcon(PRODUCT_ICON_PIXELS, drawProduct));
}

wxBitmap drawMessageIcon(const MessageDialogIcon icon) {
    const int pixels = scaleByDpi(GRID);
    switch (icon) {
    case MessageDialogIcon::Error:
        return drawIcon(pixels, drawError);
    case MessageDialogIcon::Warning:
        return drawIcon(pixels, drawWarning);
    case MessageDialogIcon::Information:
        return drawIcon(pixels, drawInformation);
    case MessageDialogIcon::Question:
        return drawIcon(pixels, drawQuestion);
    default:
        return {};
    }
}

wxBitmap drawEyeDropperIcon(const EyeDropperIcon icon) {
    return drawIcon(scaleByDpi(EYE_DROPPER_PIXELS),
                    icon == EyeDropperIcon::PLAIN ? drawEyeDropper : drawInvertedEyeDropper);
}

} // namespace Tamrix::Wx
