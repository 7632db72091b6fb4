#pragma once

namespace kivra::platform {

// Where the programs point their users: the project's pages and mail.
inline constexpr const char* kHomePage = "https://www.example.com";
inline constexpr const char* kHelpPage = "https://www.example.com/help";
inline constexpr const char* kSupportMail = "support@example.com";
inline constexpr const char* kLegalNotice =
    "Copyright 2026 the Kivra developers. All rights reserved.";

} // namespace kivra::platform
