// Address and name conversion between ZConnect and Fido: the sender's Fido name and a mail
// recipient's Fido name and address.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gateway/address.h"

constexpr size_t FidoNameLimit = 35;

// Result of convertSender.
enum class SenderName { RealName = 0, DerivedName = 1, NotConvertible = 2 };

// The Fido from-name of a ZConnect sender address.
SenderName convertSender(std::string_view sender, std::string& fromName);

// The Fido to-name and address of a mail recipient; cuts `recipient` at its first blank.
bool convertRecipient(std::string& recipient, std::string& toName, FidoAddress& dest);
