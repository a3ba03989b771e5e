#pragma once
// How a device was opened, in the words the machine's logs give it: what CreateFile was given,
// each named bit by its name and the rest in hexadecimal.
//
//   access=0x00000000 share=READ|WRITE flags=OVERLAPPED|DELETE_ON_CLOSE
//   access=0x00000000 share=READ disposition=OPEN_EXISTING flags=0

#include <cstdint>
#include <optional>
#include <string>

namespace machine::text
{

struct OpenModes
{
    std::uint32_t access = 0;
    std::uint32_t share = 0;
    std::optional<std::uint32_t> disposition; // left out of the words when not given
    std::uint32_t flags = 0;                  // flags and attributes
};

std::string OpenWords(const OpenModes& modes);

} // namespace machine::text
