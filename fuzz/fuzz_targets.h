#pragma once

// One input through a reader and its round-trip checks. libFuzzer calls these with generated
// inputs; the unit tests replay the seed corpus through them. A broken invariant aborts.

#include <cstddef>
#include <cstdint>

namespace quillmere::fuzz {

void IniOnce(const std::uint8_t* data, std::size_t size);
void IcoOnce(const std::uint8_t* data, std::size_t size);
void LaunchCommandOnce(const std::uint8_t* data, std::size_t size);
void LocalStateOnce(const std::uint8_t* data, std::size_t size);
void ProfilesIniOnce(const std::uint8_t* data, std::size_t size);
void RegistryBrowserOnce(const std::uint8_t* data, std::size_t size);
void AddressOnce(const std::uint8_t* data, std::size_t size);
void LinkMessageOnce(const std::uint8_t* data, std::size_t size);
void AddressCleanerOnce(const std::uint8_t* data, std::size_t size);
void LinkPatternOnce(const std::uint8_t* data, std::size_t size);

}  // namespace quillmere::fuzz
