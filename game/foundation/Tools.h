#pragma once

namespace bulwark {

/// A class the store's scene data names; it holds nothing and does nothing.
class Tools {};

}  // namespace bulwark
