/*
 * Keeps one list of the texts drawn on all surfaces, in drawing order and under one mutex. Drawing
 * calls update the list before passing the work on to VDR's pixmap: log_text adds an entry,
 * log_cover removes those painted over. shown_texts and text_shown then read only entries whose
 * surface is shown. Entries hold plain pointers to their surface, so a surface must take its texts
 * off before it is destroyed, as LoggingPixmap's destructor does.
 */
#include "text_log.h"

#include <vdr/font.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "osd.h"

namespace ZiforaPlugin::TestDisplay {

namespace {

struct Text {
  TextSurface* surface;
  std::string text;
  cRect ink;  // relative to the surface's origin, as the font measures it
  cRect box;
  int space;
  // What shows of the ink: the skin's box clips it.
  cRect visible() const { return ink.Intersected(box); }
};

std::mutex texts_mutex;
std::vector<Text> texts;

bool inside(const cRect& inner, const cRect& outer) {
  return outer.Contains(inner.Point()) && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

}  // namespace

void TextSurface::log_cover(const cRect& rect, bool all) {
  std::lock_guard<std::mutex> lock(texts_mutex);
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [&](const Text& t) {
                               // Tests the visible part, not the ink: a text 300 wide in a box 200
                               // wide is gone once those 200 pixels are covered.
                               return t.surface == this && (all || inside(t.visible(), rect));
                             }),
              texts.end());
}

void TextSurface::log_text(const cPoint& point, const char* s, tColor bg, const cFont* font,
                           int width, int height, int alignment) {
  if (!font || !s) return;
  const int ink_width = font->Width(s);
  const cRect box(point, cSize(width ? width : ink_width, height ? height : font->Height()));
  // An opaque background paints the box even for an empty string, so this comes before the return
  // below. log_cover locks texts_mutex itself, so the lock here must be taken only afterwards.
  if (bg != clrTransparent) log_cover(box);
  if (!*s) return;
  int x = point.X();
  // Mirrors VDR's alignment: ink 60 wide in a box of 200 moves by 140 with taRight and by 70 with
  // neither flag. Text wider than its box starts at the left edge.
  if (width && ink_width < width) {
    if (alignment & taRight)
      x += width - ink_width;
    else if (!(alignment & taLeft))
      x += (width - ink_width) / 2;
  }
  int y = point.Y();
  if (height && font->Height() < height) {
    if (alignment & taBottom)
      y += height - font->Height();
    else if (!(alignment & taTop))
      y += (height - font->Height()) / 2;
  }
  const cRect ink(x, y, ink_width, font->Height());
  std::lock_guard<std::mutex> lock(texts_mutex);
  // A text redrawn in place on a transparent background covers nothing, so the entry with the same
  // ink is replaced here to avoid duplicates.
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [&](const Text& t) { return t.surface == this && t.ink == ink; }),
              texts.end());
  texts.push_back({this, s, ink, box, font->Width(" ")});
}

LoggingPixmap::LoggingPixmap(Osd* osd, int layer, const cRect& view_port, const cRect& draw_port)
    : cPixmapMemory(layer, view_port, draw_port), osd(osd) {}

LoggingPixmap::~LoggingPixmap() { log_cover(cRect::Null, true); }

bool LoggingPixmap::shown() { return osd->shown(); }

// The draw port's offset moves with scrolling: OSD left 50, view port x 100 and draw port x -20
// give 130, so a text at x 25 appears at 155.
cPoint LoggingPixmap::origin() {
  return cPoint(osd->Left() + ViewPort().X() + DrawPort().X(),
                osd->Top() + ViewPort().Y() + DrawPort().Y());
}

cRect LoggingPixmap::view() {
  return cRect(osd->Left() + ViewPort().X(), osd->Top() + ViewPort().Y(), ViewPort().Width(),
               ViewPort().Height());
}

void LoggingPixmap::Clear() {
  log_cover(cRect::Null, true);
  cPixmapMemory::Clear();
}

void LoggingPixmap::Fill(tColor color) {
  log_cover(cRect::Null, true);
  cPixmapMemory::Fill(color);
}

void LoggingPixmap::DrawImage(const cPoint& point, const cImage& image) {
  log_cover(cRect(point, image.Size()));
  cPixmapMemory::DrawImage(point, image);
}

void LoggingPixmap::DrawBitmap(const cPoint& point, const cBitmap& bitmap, tColor fg, tColor bg,
                               bool overlay) {
  // An overlay leaves the pixels under its background colour visible, so texts below it stay
  // logged.
  if (!overlay) log_cover(cRect(point, cSize(bitmap.Width(), bitmap.Height())));
  cPixmapMemory::DrawBitmap(point, bitmap, fg, bg, overlay);
}

void LoggingPixmap::DrawText(const cPoint& point, const char* s, tColor fg, tColor bg,
                             const cFont* font, int width, int height, int alignment) {
  log_text(point, s, bg, font, width, height, alignment);
  // Its own background rectangle covers nothing logged.
  drawing_text = true;
  cPixmapMemory::DrawText(point, s, fg, bg, font, width, height, alignment);
  // Reset so that the next rectangle drawn by the skin counts as covering again.
  drawing_text = false;
}

void LoggingPixmap::DrawRectangle(const cRect& rect, tColor color) {
  if (!drawing_text) log_cover(rect);
  cPixmapMemory::DrawRectangle(rect, color);
}

void LoggingPixmap::Scroll(const cPoint& dest, const cRect& source) {
  // Logged positions are not moved along; the texts return to the log when they are drawn again.
  log_cover(cRect::Null, true);
  cPixmapMemory::Scroll(dest, source);
}

void LoggingPixmap::Pan(const cPoint& dest, const cRect& source) {
  log_cover(cRect::Null, true);
  cPixmapMemory::Pan(dest, source);
}

std::string shown_texts() {
  std::lock_guard<std::mutex> lock(texts_mutex);
  std::string out;
  for (const Text& t : texts) {
    // The surface's methods run with texts_mutex held, so they must not log or cover anything
    // themselves.
    if (!t.surface->shown()) continue;
    const cPoint origin = t.surface->origin();
    const cRect view = t.surface->view();
    char line[160];
    snprintf(line, sizeof line, "x %d y %d width %d height %d box %d %d view %d %d space %d|",
             origin.X() + t.ink.X(), origin.Y() + t.ink.Y(), t.ink.Width(), t.ink.Height(),
             origin.X() + t.box.X(), t.box.Width(), view.X(), view.Width(), t.space);
    // The text is appended outside the fixed buffer, so its length is not limited.
    out += line + t.text + "\n";
  }
  return out;
}

bool text_shown(const std::string& text) {
  const auto trimmed = [](const std::string& s) {
    // Both positions are inclusive: "  News " gives 2 and 5, hence a length of 4.
    const size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
    return from == std::string::npos ? std::string() : s.substr(from, to - from + 1);
  };
  const std::string wanted = trimmed(text);
  std::lock_guard<std::mutex> lock(texts_mutex);
  // Compares whole texts: "News" does not match a shown "News 24".
  for (const Text& t : texts)
    if (t.surface->shown() && trimmed(t.text) == wanted) return true;
  return false;
}

}  // namespace ZiforaPlugin::TestDisplay
