#pragma once
// A build for a phone or tablet: the NDK's, or a desktop build told to behave like one.
// There the host supplies what a desktop would find for itself (its Java host, its data folder).

#if defined(__ANDROID__) || defined(SPINTOPS_DEVICE_BUILD)
inline constexpr bool kDeviceBuild = true;
#else
inline constexpr bool kDeviceBuild = false;
#endif
