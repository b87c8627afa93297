#ifndef Quorvel_GraphicList_h
#define Quorvel_GraphicList_h

#include "quorvel/graphics/qv_graphic.h"

#include <list>

namespace Quorvel
{
	namespace Graphics
	{

		// Children drawn inside the list's own transform in ascending depth (ties in the order added). The
		// depth is read when a child is added; changing it later does not reorder.
		class GraphicList : public Graphic
		{
		public:
			GraphicList(void);
			virtual ~GraphicList(void);

			GraphicList(const GraphicList&) = delete;
			GraphicList& operator=(const GraphicList&) = delete;

			// Recolours every child, then the list itself.
			virtual void SetColor(const Color& color) override;

			// The list takes ownership and deletes the child when it is removed or the list is cleared.
			void AddGraphic(Graphic* graphic);
			// The child stays the caller's and must outlive its membership.
			void AddGraphic(Graphic& graphic);
			void RemoveGraphic(Graphic* graphic);
			void ClearGraphics(void);

		protected:
			virtual void OnUpdate(float deltaTime) override;
			virtual void OnRender(void) override;

		private:
			void InsertByDepth(Graphic* graphic);

			std::list<Graphic*> mDrawList;
			std::list<Graphic*> mOwnedList;
		};

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_GraphicList_h */
