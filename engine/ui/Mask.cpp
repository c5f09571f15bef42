/*
 * Hands the mask to RectTransform::AddPart on Awake and to RemovePart on OnDestroy.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::Awake() { RectTransform::AddPart(*this, RectTransform::PartKind::Mask); }
void Mask::OnDestroy() { RectTransform::RemovePart(*this); }

}  // namespace engine
