// Escaping for messages: one pass, UTF-8 sequences checked by hand (no locale involved).
#include "platform/Printable.hpp"

namespace eng {

namespace {
// Length of the valid UTF-8 sequence at text[i] that is printable, or 0.
std::size_t printableSequence(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned int code = 0;
    // C0 and C1 could only start overlong two-byte forms, so the range begins at C2 and the
    // overlong test below needs only lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text stops here, before the loop would read past it.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C2 9B is well-formed UTF-8 but decodes to the control 0x9B, so it is refused too.
    const bool c1Control = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || c1Control || code > 0x10FFFF) return 0;
    return length;
}
} // namespace

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed; unsigned keeps the range tests and the kHex index right for
        // bytes from 0x80 up.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (std::size_t n = printableSequence(text, i)) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        }
        // Only one byte is consumed, so a broken sequence cannot swallow what follows: C3 41
        // becomes \xc3 and then A.
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xFu];
        ++i;
    }
    return out;
}

} // namespace eng
