/*
 * Draws vector shapes by passing calls to a cairo context. Shape calls add to the current path;
 * Fill, Stroke and Clip use it up, while the Preserve forms keep it for another pass. The colour
 * or gradient set last stays the paint until it is replaced or a Restore brings back an earlier
 * one. Save needs a matching Restore, and BeginLayer a matching EndLayer.
 */
#include "engine/render/Canvas2D.h"

#include <cairo.h>

namespace engine {

// No reference is taken on the context here, so it has to stay alive while the canvas draws.
Canvas2D::Canvas2D(_cairo* context, Vec2 designSize) : cr_(context), size_(designSize) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

void Canvas2D::Save() { cairo_save(cr_); }
void Canvas2D::Restore() { cairo_restore(cr_); }
void Canvas2D::Translate(float x, float y) { cairo_translate(cr_, x, y); }
// Cairo turns the x axis towards the y axis for positive angles, so 90 degrees takes (1, 0) to (0,
// 1).
void Canvas2D::Rotate(float degrees) { cairo_rotate(cr_, degrees * kDeg2Rad); }
void Canvas2D::Scale(float sx, float sy) { cairo_scale(cr_, sx, sy); }

void Canvas2D::BeginPath() { cairo_new_path(cr_); }
void Canvas2D::MoveTo(float x, float y) { cairo_move_to(cr_, x, y); }
void Canvas2D::LineTo(float x, float y) { cairo_line_to(cr_, x, y); }
void Canvas2D::CurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  cairo_curve_to(cr_, c1x, c1y, c2x, c2y, x, y);
}

void Canvas2D::QuadTo(float cx, float cy, float x, float y) {
  // A quadratic curve is the cubic whose controls lie two thirds of the way to the quadratic one.
  double x0 = x, y0 = y;
  // With no current point the end point stands in as the start.
  if (cairo_has_current_point(cr_)) cairo_get_current_point(cr_, &x0, &y0);
  // From (0, 0) by control (3, 3) to (6, 0), the cubic controls are (2, 2) and (4, 2).
  cairo_curve_to(cr_, x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x + 2.0 / 3.0 * (cx - x),
                 y + 2.0 / 3.0 * (cy - y), x, y);
}

// Cairo sweeps towards growing angles and adds full turns to an end below the start, so 90 to 0
// covers 270 degrees. A current point is joined to the arc's start by a straight line.
void Canvas2D::Arc(float cx, float cy, float radius, float fromDegrees, float toDegrees) {
  cairo_arc(cr_, cx, cy, radius, fromDegrees * kDeg2Rad, toDegrees * kDeg2Rad);
}

// Sweeps towards falling angles, so 90 to 0 covers just 90 degrees.
void Canvas2D::ArcNegative(float cx, float cy, float radius, float fromDegrees, float toDegrees) {
  cairo_arc_negative(cr_, cx, cy, radius, fromDegrees * kDeg2Rad, toDegrees * kDeg2Rad);
}

void Canvas2D::ClosePath() { cairo_close_path(cr_); }

void Canvas2D::Circle(float cx, float cy, float radius) {
  // Drops the current point; otherwise cairo would draw a line from the previous shape to the
  // start of the arc.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, cx, cy, radius, 0, 2 * kPi);
  cairo_close_path(cr_);
}

void Canvas2D::Ellipse(float cx, float cy, float rx, float ry) {
  // Scaling by zero would put the cairo context into an error state, and its later drawing would
  // do nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr_);
  cairo_restore(cr_);  // the path stays, drawn in the scaled space; the line width does not
}

void Canvas2D::Rect(float x, float y, float width, float height) { cairo_rectangle(cr_, x, y, width, height); }

void Canvas2D::RoundedRect(float x, float y, float width, float height, float radius) {
  // Corners may meet but not overlap: a 100 by 40 rectangle asked for radius 30 gets 20.
  radius = Clamp(radius, 0, std::min(width, height) * 0.5f);
  cairo_new_sub_path(cr_);
  // The arcs follow one another round the outline, and cairo adds the straight sides by joining
  // each arc's end to the next one's start.
  cairo_arc(cr_, x + width - radius, y + radius, radius, -0.5 * kPi, 0);
  cairo_arc(cr_, x + width - radius, y + height - radius, radius, 0, 0.5 * kPi);
  cairo_arc(cr_, x + radius, y + height - radius, radius, 0.5 * kPi, kPi);
  cairo_arc(cr_, x + radius, y + radius, radius, kPi, 1.5 * kPi);
  cairo_close_path(cr_);
}

void Canvas2D::Polygon(std::span<const Vec2> points) {
  if (points.empty()) return;
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  cairo_close_path(cr_);
}

void Canvas2D::SetColor(Color color) { cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a); }

// Takes over the caller's reference to the pattern, so callers pass a newly created one and must
// not touch it afterwards.
void Canvas2D::ApplyStops(void* pattern, std::initializer_list<GradientStop> stops) {
  auto* p = static_cast<cairo_pattern_t*>(pattern);
  for (const GradientStop& s : stops) {
    cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
  }
  cairo_set_source(cr_, p);
  cairo_pattern_destroy(p);  // the context holds its own reference
}

void Canvas2D::SetLinearGradient(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops) {
  ApplyStops(cairo_pattern_create_linear(from.x, from.y, to.x, to.y), stops);
}

void Canvas2D::SetRadialGradient(Vec2 center, float radius, std::initializer_list<GradientStop> stops) {
  // The inner circle has radius 0, so offset 0 lies at the centre and offset 1 on the given
  // radius.
  SetRadialGradient(center, 0, center, radius, stops);
}

void Canvas2D::SetRadialGradient(Vec2 innerCenter, float innerRadius, Vec2 outerCenter, float outerRadius,
                                 std::initializer_list<GradientStop> stops) {
  ApplyStops(cairo_pattern_create_radial(innerCenter.x, innerCenter.y, innerRadius, outerCenter.x, outerCenter.y,
                                         outerRadius),
             stops);
}

void Canvas2D::SetEvenOdd(bool evenOdd) {
  cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void Canvas2D::Fill() { cairo_fill(cr_); }
void Canvas2D::FillPreserve() { cairo_fill_preserve(cr_); }

void Canvas2D::Stroke(float width) {
  // The width is in the units of the transform in force at the stroke: width 3 under Scale(2, 2)
  // comes out as 6.
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Canvas2D::StrokePreserve(float width) {
  cairo_set_line_width(cr_, width);
  cairo_stroke_preserve(cr_);
}

// Each clip narrows the one before; to widen it again, Save first and Restore afterwards.
void Canvas2D::Clip() { cairo_clip(cr_); }
void Canvas2D::Paint() { cairo_paint(cr_); }
// Drawing now goes to a temporary group and reaches the target only at EndLayer.
void Canvas2D::BeginLayer() { cairo_push_group(cr_); }

void Canvas2D::EndLayer(float alpha) {
  cairo_pattern_t* layer = cairo_pop_group(cr_);
  cairo_save(cr_);  // keeps the paint that was set before the layer
  cairo_set_source(cr_, layer);
  // Alpha applies to the finished layer, so two overlapping opaque shapes at 0.5 fade as one, with
  // no darker overlap.
  cairo_paint_with_alpha(cr_, Clamp01(alpha));
  cairo_restore(cr_);
  // cairo_pop_group hands its reference to the caller, so it is released here.
  cairo_pattern_destroy(layer);
}

}  // namespace engine
