/*
 * Checks nine sprite pieces for a consistent grid in the constructor, then on each render turns
 * them into nine stretched quads. The panel size is fixed at construction. BuildVertices lays out
 * three columns (left-piece width, stretched middle, right-piece width) and three rows in the same
 * way. OnRender binds one texture and sends all 54 vertices in a single triangle-list draw.
 * BuildVertices relies on the constructor's checks so that its subtractions cannot wrap.
 */
#include "quorvel/express/graphics/qvx_nine_slice.h"

#include "quorvel/core/qv_error.h"
#include "quorvel/graphics/qv_texture_manager.h"

namespace
{
	uint16_t PieceWidth(const Quorvel::Graphics::Sprite& piece)
	{
		// Returned in the same 16-bit type as the panel size; the sums in the constructor promote
		// to int, so adding three pieces cannot wrap.
		return static_cast<uint16_t>(piece.GetPixelWidth());
	}

	uint16_t PieceHeight(const Quorvel::Graphics::Sprite& piece)
	{
		return static_cast<uint16_t>(piece.GetPixelHeight());
	}

	// Opaque white: the pieces show their own colours.
	const uint32_t kVertexColor = 0xFFFFFFFF;
}

QuorvelExpress::Graphics::NineSlice::NineSlice(const Quorvel::Graphics::Sprite (&pieces)[kPieceCount], uint16_t width,
	uint16_t height) :
	Graphic(),
	mPieces{ pieces[0], pieces[1], pieces[2], pieces[3], pieces[4], pieces[5], pieces[6], pieces[7], pieces[8] },
	mWidth(width),
	mHeight(height)
{
	const Quorvel::Graphics::Sprite* p = mPieces;
	// The panel must fit its top row's three pieces side by side and its left column's three
	// stacked; for example, 8-pixel corners and a 4-pixel top edge need a width of 20 or more. An
	// equal size leaves the stretched middle at zero.
	qv_error_if(mWidth < PieceWidth(p[0]) + PieceWidth(p[1]) + PieceWidth(p[2]),
		"qvExternalError: Expected width to be at least the minimum value");
	qv_error_if(mHeight < PieceHeight(p[0]) + PieceHeight(p[3]) + PieceHeight(p[6]),
		"qvExternalError: Expected height to be at least the minimum value");

	// Pieces 0, 3 and 6 form the left column, 1, 4 and 7 the middle and 2, 5 and 8 the right; each
	// is compared with its column's top piece so the columns line up.
	const size_t columnPairs[6][2] = { { 0, 3 }, { 0, 6 }, { 1, 4 }, { 1, 7 }, { 2, 5 }, { 2, 8 } };
	for (const size_t* pair : columnPairs)
	{
		qv_error_if(PieceWidth(p[pair[0]]) != PieceWidth(p[pair[1]]), "qvExternalError: Expected each column width to be the same.");
	}
	// The same check for rows: 1 and 2 against 0, 4 and 5 against 3, 7 and 8 against 6.
	const size_t rowPairs[6][2] = { { 0, 1 }, { 0, 2 }, { 3, 4 }, { 3, 5 }, { 6, 7 }, { 6, 8 } };
	for (const size_t* pair : rowPairs)
	{
		qv_error_if(PieceHeight(p[pair[0]]) != PieceHeight(p[pair[1]]), "qvExternalError: Expected each row height to be the same.");
	}
}

QuorvelExpress::Graphics::NineSlice::~NineSlice(void)
{
}

Quorvel::Graphics::PixelSpace QuorvelExpress::Graphics::NineSlice::GetPixelWidth(void) const
{
	return mWidth;
}

Quorvel::Graphics::PixelSpace QuorvelExpress::Graphics::NineSlice::GetPixelHeight(void) const
{
	return mHeight;
}

void QuorvelExpress::Graphics::NineSlice::BuildVertices(qvImplementation::Renderer::Vertex2D (&vertices)[kVertexCount]) const
{
	//Sizes from the top-left, top-right and bottom-left pieces: the constructor's checks make the others equal.
	const uint16_t leftWidth = PieceWidth(mPieces[0]);
	const uint16_t rightWidth = PieceWidth(mPieces[2]);
	const uint16_t topHeight = PieceHeight(mPieces[0]);
	const uint16_t bottomHeight = PieceHeight(mPieces[6]);
	// This cannot wrap, because the constructor made mWidth at least the left, top-edge and right
	// widths together. With 8-pixel corners and width 100, the middle is 84, so the columns start
	// at 0, 8 and 92.
	const uint16_t middleWidth = static_cast<uint16_t>(mWidth - leftWidth - rightWidth);
	const uint16_t middleHeight = static_cast<uint16_t>(mHeight - topHeight - bottomHeight);

	const float columnLefts[3] = { 0.0f, static_cast<float>(leftWidth), static_cast<float>(leftWidth + middleWidth) };
	const float columnWidths[3] = { static_cast<float>(leftWidth), static_cast<float>(middleWidth), static_cast<float>(rightWidth) };
	const float rowTops[3] = { 0.0f, static_cast<float>(topHeight), static_cast<float>(topHeight + middleHeight) };
	const float rowHeights[3] = { static_cast<float>(topHeight), static_cast<float>(middleHeight), static_cast<float>(bottomHeight) };

	size_t next = 0;
	for (size_t row = 0; row < 3; ++row)
	{
		for (size_t column = 0; column < 3; ++column)
		{
			const Quorvel::Graphics::SpriteFrame& frame = mPieces[row * 3 + column].GetSpriteFrame();
			const float left = columnLefts[column];
			const float top = rowTops[row];
			const float right = left + columnWidths[column];
			const float bottom = top + rowHeights[row];
			const qvImplementation::Renderer::Vertex2D topLeft = { left, top, kVertexColor, frame.GetUVLeft(), frame.GetUVTop() };
			const qvImplementation::Renderer::Vertex2D topRight = { right, top, kVertexColor, frame.GetUVRight(), frame.GetUVTop() };
			const qvImplementation::Renderer::Vertex2D bottomLeft = { left, bottom, kVertexColor, frame.GetUVLeft(), frame.GetUVBottom() };
			const qvImplementation::Renderer::Vertex2D bottomRight = { right, bottom, kVertexColor, frame.GetUVRight(), frame.GetUVBottom() };
			// Each quad is two triangles sharing the top-right and bottom-left corners: top-left,
			// top-right, bottom-left, then bottom-left, top-right, bottom-right. Six vertices for
			// each of the nine pieces fill all 54 slots.
			vertices[next++] = topLeft;
			vertices[next++] = topRight;
			vertices[next++] = bottomLeft;
			vertices[next++] = bottomLeft;
			vertices[next++] = topRight;
			vertices[next++] = bottomRight;
		}
	}
}

void QuorvelExpress::Graphics::NineSlice::OnRender(void)
{
	// Rebuilt on every render, since nothing is cached between draws.
	qvImplementation::Renderer::Vertex2D vertices[kVertexCount];
	BuildVertices(vertices);
	//All nine pieces come from one texture: the top-left piece's.
	Quorvel::Graphics::theTextureManager.BindTexture(mPieces[0].GetSpriteFrame().texture);
	qvImplementation::Renderer::RenderPrimitives2D(Quorvel::Graphics::PrimitiveType::Triangles, vertices, kVertexCount);
}
