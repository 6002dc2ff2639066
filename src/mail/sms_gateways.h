#pragma once
// E-mail-to-SMS gateways from SMS.dat and the recipient address made of country code, phone
// number and gateway. Logic only.
#include <string>
#include <string_view>
#include <vector>

namespace tickmind {

inline constexpr char GatewaysFileName[] = "SMS.dat";

struct TSMSGateway {
    std::string Name; // the gateway's mail domain
    bool AddPlus = true;
    std::string Postfix;
};

// The gateways of an SMS.dat text in file order; text that is no section is ignored.
std::vector<TSMSGateway> ReadGateways(std::string_view iniBytes);

// "+" (when the gateway wants it) + country code + phone + postfix + "@" + domain; empty
// without a gateway.
std::string ComposeSmsAddress(std::string_view countryCode, std::string_view phone,
                              const TSMSGateway* gateway);

// The gateway of that name, or null.
const TSMSGateway* FindGateway(const std::vector<TSMSGateway>& gateways, std::string_view name);

} // namespace tickmind
