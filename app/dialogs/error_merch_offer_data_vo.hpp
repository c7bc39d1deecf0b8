#pragma once
// A merchandise offer of a dialog; it has no fields.
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class ErrorMerchOfferDataVO : public velmo::VAbstractDataVO {};

}  // namespace kvo::zeph
