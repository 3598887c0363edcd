#pragma once
// Byte-wise ASCII case and blank tests shared by the string routines.

namespace rtl_detail {

inline char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char Low(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
// Control characters and the space (bytes <= ' ').
inline bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace rtl_detail
