/*
 * Hands the component to RectTransform::AddPart on Awake and to RemovePart on OnDestroy.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Awake() { RectTransform::AddPart(*this, RectTransform::PartKind::RectMask2D); }
void RectMask2D::OnDestroy() { RectTransform::RemovePart(*this); }

}  // namespace engine
