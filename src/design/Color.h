#pragma once
// Colours of the look: fixed sRGB values and themed pairs that pick light or dark when drawn.

#include <QColor>

#include <algorithm>

/// A colour that is resolved each time it is drawn: a themed colour holds a light and a dark
/// 0xRRGGBB value and an opacity; a fixed one has the same value in both.
class Color {
  public:
    /// A fixed sRGB colour of opacity 1 from a 24-bit 0xRRGGBB number.
    static constexpr Color hex(int value) { return Color(value, value, 1.0); }
    /// A colour that draws `light` in the light appearance and `dark` in the dark one.
    static constexpr Color themed(int light, int dark) { return Color(light, dark, 1.0); }

    static const Color pine;
    static const Color greenInk;
    static const Color paper;
    static const Color rail;
    static const Color ink;
    static const Color muted;
    static const Color mint;
    /// The platform's secondary text colour (black or white at half strength).
    static const Color secondary;
    /// The platform's orange, for a warning line.
    static const Color orange;
    /// No colour at all.
    static const Color clear;
    /// The platform's red, for warnings.
    static const Color warning;
    /// Pure white: text and symbols on the pine accent and on the toast.
    static const Color white;
    /// Pure black: shadows.
    static const Color black;
    /// The toast's capsule.
    static const Color toast;
    /// The focus page keeps its dark look in both appearances: its ground, its accent and the
    /// track of its ring.
    static const Color focusPage;
    static const Color focusAccent;
    static const Color focusTrack;
    /// The star of a main task.
    static const Color starGold;
    /// The welcome screen's panorama by day (light) and by night (dark): the ground, the
    /// introduction's text, the landscape's base and the glow of the sun or the moon.
    static const Color welcomeGround;
    static const Color welcomeText;
    static const Color welcomeBase;
    static const Color welcomeGlow;

    /// The same colour with its opacity multiplied by `factor`.
    constexpr Color opacity(double factor) const {
        return Color(m_light, m_dark, m_opacity * factor);
    }

    /// The colour as drawn in the light (`dark` false) or the dark appearance.
    QColor resolve(bool dark) const;
    /// The colour as drawn now, in the appearance in effect (see `Appearance`).
    QColor resolved() const;

    constexpr int light() const { return m_light; }
    constexpr int dark() const { return m_dark; }
    constexpr double alpha() const { return m_opacity; }
    constexpr bool operator==(const Color&) const = default;

    /// The sRGB colour of a 0xRRGGBB number; each channel is the value's byte, red clamped to 255.
    static QColor rgb(int value, double opacity = 1.0);

  private:
    constexpr Color(int light, int dark, double opacity)
        : m_light(light), m_dark(dark), m_opacity(std::clamp(opacity, 0.0, 1.0)) {}

    int m_light;
    int m_dark;
    double m_opacity;
};

inline constexpr Color Color::pine = Color::hex(0x0C6B52);
inline constexpr Color Color::orange = Color::themed(0xFF9500, 0xFF9F0A);
inline constexpr Color Color::greenInk = Color::themed(0x09634D, 0x98DFC0);
inline constexpr Color Color::paper = Color::themed(0xFFFEFB, 0x142522);
inline constexpr Color Color::rail = Color::themed(0xF2F3EE, 0x203430);
inline constexpr Color Color::ink = Color::themed(0x202D29, 0xFFFEFB);
inline constexpr Color Color::muted = Color::themed(0x596963, 0xB4C8C0);
inline constexpr Color Color::mint = Color::themed(0xDCECE3, 0x29483F);
inline constexpr Color Color::secondary = Color::themed(0x000000, 0xFFFFFF).opacity(0.5);
inline constexpr Color Color::clear = Color::hex(0x000000).opacity(0);
inline constexpr Color Color::warning = Color::themed(0xFF3B30, 0xFF453A);
inline constexpr Color Color::white = Color::hex(0xFFFFFF);
inline constexpr Color Color::black = Color::hex(0x000000);
inline constexpr Color Color::toast = Color::hex(0x143D33);
inline constexpr Color Color::focusPage = Color::hex(0x142522);
inline constexpr Color Color::focusAccent = Color::hex(0x98DFC0);
// 30 of 255, as the track has always been drawn.
inline constexpr Color Color::focusTrack = Color::white.opacity(30.0 / 255);
inline constexpr Color Color::starGold = Color::hex(0xC6862B);
inline constexpr Color Color::welcomeGround = Color::themed(0xFFFEFA, 0x101E26);
inline constexpr Color Color::welcomeText = Color::themed(0x1D302A, 0xF4F5EE);
inline constexpr Color Color::welcomeBase = Color::themed(0xF6EDDA, 0x081831);
inline constexpr Color Color::welcomeGlow = Color::themed(0xFFC578, 0x9FBFFF);
