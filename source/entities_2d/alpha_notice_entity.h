#ifndef Skidrift_AlphaNoticeEntity_h
#define Skidrift_AlphaNoticeEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/graphics/qv_sprite.h"

// The notice that covers the title at its first showing, until the player clicks the button drawn on it or
// releases Enter, Space or gamepad button 4 or 10. Once dismissed it stays hidden for the rest of the run.
class AlphaNoticeEntity : public Quorvel::Game::Entity
{
public:
	// Where the notice image shows its own button, from the image's top-left corner, in interface pixels.
	static constexpr int kConfirmLeft = 133;
	static constexpr int kConfirmTop = 499;
	static constexpr int kConfirmRight = 375;
	static constexpr int kConfirmBottom = 575;

	AlphaNoticeEntity(void);
	virtual ~AlphaNoticeEntity(void);

	const Quorvel::Graphics::Sprite& GetNotice(void) const { return mNotice; }

protected:
	virtual void OnUpdate(const float deltaTime) override;

private:
	Quorvel::Graphics::Sprite mNotice;
	Quorvel::Game::InputAction mDismissAction;
};

#endif /* Skidrift_AlphaNoticeEntity_h */
