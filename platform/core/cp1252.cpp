/*
 * Converts between Windows-1252 bytes and QString. Bytes below 0x80 and from 0xA0 up keep their
 * number as the code point, and bytes 0x80..0x9F go through the kHigh table. ToCp1252 reverses
 * this by searching the same table. ReadableName tries UTF-8 first and falls back to FromCp1252.
 */
#include "platform/core/cp1252.h"

#include <QStringDecoder>
#include <array>

namespace platform {
namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five codes it leaves undefined (kept as C1 controls).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QString FromCp1252(const std::string& bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  // A byte with a table entry takes that entry; every other byte, including the five undefined
  // codes, becomes the character of the same number, so no byte is dropped.
  for (unsigned char c : bytes) {
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0)
      out.append(QChar(kHigh[c - 0x80]));
    else
      out.append(QChar(static_cast<char16_t>(c)));
  }
  return out;
}

std::string ToCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    // Both sides share these numbers, so they pass straight through.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    char mapped = '?';
    // Searches all 32 entries; a character found in none of them stays '?'.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
      if (kHigh[i] == u && u != 0) mapped = static_cast<char>(0x80 + i);
    }
    if (u >= 0x80 && u <= 0x9F) {
      const std::size_t i = u - 0x80;
      if (kHigh[i] == 0) mapped = static_cast<char>(u);  // undefined codes round-trip
    }
    out.push_back(mapped);
  }
  return out;
}

QString ReadableName(const std::string& bytes) {
  // The stateless decoder handles the whole name in one call, and hasError reports any invalid
  // sequence. The bytes are then read as Windows-1252, which accepts every byte.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!utf8.hasError()) return text;
  return FromCp1252(bytes);
}

}  // namespace platform
