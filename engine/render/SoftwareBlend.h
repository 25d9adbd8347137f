#pragma once
// The blend shared by the software kernels that must give SDL's own pixels.
#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::SoftwareBlend {

// SDL's integer blend of a tinted texel over a pixel: channel * tint / 255, colour times
// alpha / 255 unless alpha is whole, then source-over with (255 - alpha) / 255. All four
// channels go through at once; a texel whose alpha comes to 0 leaves the pixel as it was.
#if defined(__SSE2__)
using Tint = __m128i;

inline Tint MakeTint(SDL_Color c) {
    return _mm_setr_epi16(static_cast<short>(c.b), static_cast<short>(c.g), static_cast<short>(c.r),
                          static_cast<short>(c.a), 0, 0, 0, 0);
}

// n / 255 in each 16-bit lane, exact for every product of two bytes.
inline __m128i DivideBy255(__m128i n) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(n, _mm_set1_epi16(1)), _mm_srli_epi16(n, 8)), 8);
}

inline Uint32 Blend(Uint32 texel, Tint tint, Uint32 under) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tinted =
        DivideBy255(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(texel)), zero), tint));
    const __m128i alpha = _mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3));
    // Colour lanes times alpha, the alpha lane times 255, which keeps it.
    const __m128i factor = _mm_or_si128(_mm_and_si128(alpha, _mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0)),
                                        _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 0));
    const __m128i source = DivideBy255(_mm_mullo_epi16(tinted, factor));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i below =
        DivideBy255(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(under)), zero), keep));
    return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(source, below), zero)));
}
#else
using Tint = SDL_Color;

inline Tint MakeTint(SDL_Color c) { return c; }

inline Uint32 Blend(Uint32 texel, Tint tint, Uint32 under) {
    Uint32 a = (texel >> 24) * tint.a / 255;
    if (a == 0) return under;
    Uint32 r = ((texel >> 16) & 0xFF) * tint.r / 255;
    Uint32 g = ((texel >> 8) & 0xFF) * tint.g / 255;
    Uint32 b = (texel & 0xFF) * tint.b / 255;
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    const Uint32 keep = 255 - a;
    r += keep * ((under >> 16) & 0xFF) / 255;
    g += keep * ((under >> 8) & 0xFF) / 255;
    b += keep * (under & 0xFF) / 255;
    a += keep * (under >> 24) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}
#endif

} // namespace Engine::SoftwareBlend
